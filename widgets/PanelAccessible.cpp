/*
 * Describes a panel as a grouping that borrows its caption when it has no accessible name of its
 * own, and reports it invisible while isCovered() holds, even if Qt still counts the widget as
 * visible.
 */
#include "widgets/PanelAccessible.h"

#include "widgets/BevelPanel.h"
#include "widgets/Coverage.h"

namespace widgets {

PanelAccessible::PanelAccessible(BevelPanel* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

QString PanelAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty()) {
        return static_cast<const BevelPanel*>(widget())->caption();
    }
    return own;
}

QAccessible::State PanelAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (isCovered(widget())) {
        s.invisible = true;
    }
    return s;
}

} // namespace widgets
