#include "accessibility/CoverableAccessible.h"

#include "accessibility/Coverage.h"

namespace accessibility {

CoverableAccessible::CoverableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessible::State CoverableAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (isCovered(widget())) {
        s.invisible = true;
    }
    return s;
}

QStringList CoverableAccessible::actionNames() const {
    return isShown(widget()) ? QAccessibleWidget::actionNames() : QStringList();
}

void CoverableAccessible::doAction(const QString& actionName) {
    // A reader may hold on to an action it was offered while the control
    // was shown: it is refused once the control is covered or hidden.
    if (isShown(widget())) {
        QAccessibleWidget::doAction(actionName);
    }
}

} // namespace accessibility
