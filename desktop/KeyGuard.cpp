#include "desktop/KeyGuard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace desktop {

KeyGuard::KeyGuard(QWidget* window) : QObject(window), window_(window) {
    // Key events go to the focused child first, so the filter sits on the
    // application and picks out the events meant for this window.
    qApp->installEventFilter(this);
}

bool KeyGuard::guarding() const {
    return sinceShown_.isValid() && !sinceShown_.hasExpired(kGuardMilliseconds);
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show) {
        sinceShown_.start();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != window_ && !window_->isAncestorOf(widget))) {
        return false;
    }
    return guarding();
}

} // namespace desktop
