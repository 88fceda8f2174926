#include "widgets/ReplayedAltFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace widgets {

ReplayedAltFilter::ReplayedAltFilter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ReplayedAltFilter::~ReplayedAltFilter() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool ReplayedAltFilter::isReplayedAlt(const QObject& receiver, const QEvent& event) {
    if ((event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) || event.spontaneous() ||
        !receiver.isWindowType()) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
}

bool ReplayedAltFilter::eventFilter(QObject* watched, QEvent* event) {
    if (isReplayedAlt(*watched, *event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace widgets
