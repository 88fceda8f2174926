#include "accessibility/CoverageTracker.h"

#include "accessibility/BridgeSignals.h"
#include "accessibility/Coverage.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace accessibility {

CoverageTracker::CoverageTracker(QWidget* root) : QObject(root), root_(root) {
    setObjectName(QStringLiteral("CoverageTracker"));
    // Showing or hiding any control may change what is covered; an
    // application filter sees both for every control, also those shown
    // with their panel.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { refresh(); });
    refresh();
}

CoverageTracker::~CoverageTracker() {
    qApp->removeEventFilter(this);
}

bool CoverageTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show && watched->isWidgetType() && root_ != nullptr &&
        root_->isAncestorOf(static_cast<QWidget*>(watched))) {
        // Qt tells a reader "showing" for every control shown, also one
        // shown with its panel under another panel, and it tells it after
        // this event: the next refresh takes that back where it is wrong.
        toldShowing_.insert(static_cast<QWidget*>(watched));
        if (!refreshQueued_) {
            refreshQueued_ = true;
            QMetaObject::invokeMethod(this, &CoverageTracker::refresh, Qt::QueuedConnection);
        }
    }
    // The window shown or hidden shows or hides every control with it.
    if (watched == root_ && (type == QEvent::Show || type == QEvent::Hide)) {
        refresh();
    } else if ((type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::Resize ||
                type == QEvent::Move) &&
               watched->isWidgetType() && root_ != nullptr &&
               static_cast<QWidget*>(watched)->window() == root_->window()) {
        // A control that grows or moves (a prompt label sized to its text)
        // may come out from under a panel, or go under one; and something
        // laid over the whole window (a box inside it) covers all.
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

void CoverageTracker::refresh() {
    // Showing or hiding nothing here, but a control's focus policy: no
    // event of the refresh itself leads back to it.
    if (root_ == nullptr || refreshing_) {
        return;
    }
    refreshing_ = true;
    refreshQueued_ = false;
    const QList<QWidget*> controls = root_->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (control->isWindow()) {
            continue;
        }
        const bool shown = isShown(control);
        if (!follow(control, shown) && !shown && toldShowing_.contains(control)) {
            tell(control, QStringLiteral("showing"), false);
            tell(control, QStringLiteral("visible"), false);
        }
    }
    toldShowing_.clear();
    refreshing_ = false;
}

bool CoverageTracker::follow(QWidget* control, bool shown) {
    const auto found = known_.find(control);
    if (found == known_.end()) {
        // First seen: a reader reads its states as they are now.
        known_.insert(control, Known{shown, control->focusPolicy()});
        if (!shown) {
            control->setFocusPolicy(Qt::NoFocus);
        }
        return false;
    }
    Known& known = found.value();
    if (known.shown == shown) {
        return false;
    }
    known.shown = shown;
    const bool focusable = shown ? known.policy != Qt::NoFocus : false;
    const bool wasFocusable = control->focusPolicy() != Qt::NoFocus;
    control->setFocusPolicy(shown ? known.policy : Qt::NoFocus);
    tell(control, QStringLiteral("showing"), shown);
    tell(control, QStringLiteral("visible"), shown);
    if (focusable != wasFocusable) {
        tell(control, QStringLiteral("focusable"), focusable);
    }
    return true;
}

void CoverageTracker::tell(QObject* control, const QString& state, bool value) {
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control)) {
            sendStateChanged(iface, state, value);
        }
    }
    emit stateTold(control, state, value);
}

} // namespace accessibility
