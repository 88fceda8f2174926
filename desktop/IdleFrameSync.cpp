#include "desktop/IdleFrameSync.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace desktop {

IdleFrameSync::IdleFrameSync(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    watchWindowHandle();
}

void IdleFrameSync::watchWindowHandle() {
    QWindow* handle = window_->windowHandle();
    if (handle != nullptr && handle != handle_) {
        handle->installEventFilter(this);
        handle_ = handle;
    }
}

bool IdleFrameSync::appliesTo(const QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window.testAttribute(Qt::WA_TranslucentBackground)) {
        return false;
    }
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && !handle->format().hasAlpha();
}

bool IdleFrameSync::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show) {
        watchWindowHandle(); // shown: its window exists now
    }
    // The window's update paints and sends its frame, and so does an expose
    // of its window (the first frame, say); once the events waiting behind
    // it are handled, the program is idle.
    const bool frame = (watched == window_ && event->type() == QEvent::UpdateRequest) ||
                       (watched == handle_ && event->type() == QEvent::Expose);
    if (frame && !scheduled_ && appliesTo(*window_)) {
        scheduled_ = true;
        QTimer::singleShot(0, this, &IdleFrameSync::syncNow);
    }
    return QObject::eventFilter(watched, event);
}

void IdleFrameSync::syncNow() {
    scheduled_ = false;
    QBackingStore* store = window_->backingStore();
    if (store == nullptr || store->size().isEmpty()) {
        return;
    }
    // Nothing is painted: the paint's start is where Qt waits for the server
    // to be done with what it was sent, if any of it lies in the region.
    store->beginPaint(QRect(QPoint(), store->size()));
    store->endPaint();
}

} // namespace desktop
