/*
 * Holds a function in place of an icon. The drawing and size methods go through icon(), which runs
 * the function on first need, keeps the result and hands it to them. Clones share that state, so
 * whichever is used first makes the icon for all.
 */
#include "look/DeferredIconEngine.h"

#include <utility>

namespace look {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make)
    : state_(std::make_shared<State>(State{std::move(make), std::nullopt})) {}

const QIcon& DeferredIconEngine::icon() {
    if (!state_->made) {
        // A null icon from the function counts as made too, so the function is not run again.
        state_->made = state_->make();
    }
    return *state_->made;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return icon().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return icon().availableSizes(mode, state);
}

bool DeferredIconEngine::isNull() {
    // Asked by whoever holds the icon, before any drawing: an icon to be made
    // is taken to exist.
    return state_->made && state_->made->isNull();
}

QString DeferredIconEngine::key() const {
    return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const {
    // Copies the shared pointer, not the State, so a clone taken before the first drawing still
    // sees the icon made later through another.
    return new DeferredIconEngine(*this);
}

} // namespace look
