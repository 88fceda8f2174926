#include "accessibility/ReplayedAltFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace accessibility {

namespace {

bool isAltKey(int key) {
    return key == Qt::Key_Alt || key == Qt::Key_Meta;
}

bool isKey(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// The top-level widget that `window` shows.
QWidget* widgetOf(const QObject& window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == &window) {
            return top;
        }
    }
    return nullptr;
}

} // namespace

ReplayedAltFilter::ReplayedAltFilter(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

ReplayedAltFilter::~ReplayedAltFilter() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool ReplayedAltFilter::isReplayedAlt(const QObject& receiver, const QEvent& event) {
    if (!isKey(event) || event.spontaneous() || !receiver.isWindowType()) {
        return false;
    }
    return isAltKey(static_cast<const QKeyEvent&>(event).key());
}

bool ReplayedAltFilter::onShortcutCheck(const QEvent& event) {
    if (!isAltKey(static_cast<const QKeyEvent&>(event).key()) || !event.spontaneous()) {
        return false;
    }
    if (bridgeReplays_ || realAltTapping_) {
        // Its copies (or its own release) will tap the menu bar, in turn.
        realAltKept_ = true;
        return true;
    }
    passedAlt_ = true;
    return false;
}

bool ReplayedAltFilter::onCopy(QObject& window, const QEvent& event) {
    bridgeReplays_ = true;
    if (!isReplayedAlt(window, event)) {
        copiedAltDown_ = false;
        copiedAltActed_ = false;
        return false;
    }
    if (event.type() == QEvent::KeyPress) {
        copiedAltDown_ = true;
        if (passedAlt_) {
            // The menu bar had this tap for real.
            passedAlt_ = false;
            copiedAltActed_ = true;
        }
    } else {
        if (copiedAltDown_ && !copiedAltActed_) {
            tapMenuBar(widgetOf(window));
        }
        copiedAltDown_ = false;
        copiedAltActed_ = false;
        realAltKept_ = false;
    }
    return true; // the menu bar sees no copy of an Alt
}

void ReplayedAltFilter::onKeyAsItCame(const QEvent& event) {
    // Nothing was held back: no reader (any more).
    bridgeReplays_ = false;
    copiedAltDown_ = false;
    copiedAltActed_ = false;
    passedAlt_ = false;
    if (event.type() != QEvent::KeyPress) {
        return;
    }
    if (!isAltKey(static_cast<const QKeyEvent&>(event).key())) {
        realAltTapping_ = false; // Alt and a letter: no tap
    } else if (realAltKept_) {
        // An Alt whose shortcut check was kept back taps the menu bar at
        // its release.
        realAltTapping_ = true;
    }
    realAltKept_ = false;
}

bool ReplayedAltFilter::onReleaseAtWindow(QObject& window, const QEvent& event) {
    if (!realAltTapping_ || !isAltKey(static_cast<const QKeyEvent&>(event).key())) {
        return false;
    }
    realAltTapping_ = false;
    tapMenuBar(widgetOf(window));
    return true;
}

void ReplayedAltFilter::tapMenuBar(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    // What the menu bar sees of a real tap, at once: the shortcut check, the
    // press and the release of Alt.
    sending_ = true;
    QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    check.ignore();
    QCoreApplication::sendEvent(window, &check);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &up);
    sending_ = false;
}

bool ReplayedAltFilter::eventFilter(QObject* watched, QEvent* event) {
    if (sending_) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        if (onShortcutCheck(*event)) {
            return true;
        }
    } else if (isKey(*event)) {
        if (!event->spontaneous() && watched->isWindowType()) {
            if (onCopy(*watched, *event)) {
                return true;
            }
        } else if (event->spontaneous() && watched->isWindowType() && event->type() == QEvent::KeyRelease) {
            if (onReleaseAtWindow(*watched, *event)) {
                return true;
            }
        } else if (event->spontaneous() && watched->isWidgetType()) {
            onKeyAsItCame(*event);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace accessibility
