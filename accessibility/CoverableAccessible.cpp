/*
 * Takes Qt's state for the widget and marks it invisible when isCovered says so, worked out anew
 * on each query.
 */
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

} // namespace accessibility
