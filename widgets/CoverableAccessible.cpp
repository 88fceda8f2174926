/*
 * Adds the invisible flag to Qt's own widget state, asking isCovered() at each query so that no
 * stored flag goes stale.
 */
#include "widgets/CoverableAccessible.h"

#include "widgets/Coverage.h"

namespace widgets {

CoverableAccessible::CoverableAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessible::State CoverableAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (isCovered(widget())) {
        s.invisible = true;
    }
    return s;
}

} // namespace widgets
