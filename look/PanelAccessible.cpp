/*
 * Asks the base class for each text first, and falls back to the panel's caption only when the
 * accessible name is empty.
 */
#include "look/PanelAccessible.h"

#include "look/BevelPanel.h"

namespace look {

PanelAccessible::PanelAccessible(BevelPanel* panel) : CoverableAccessible(panel, QAccessible::Grouping) {}

QString PanelAccessible::text(QAccessible::Text t) const {
    const QString own = CoverableAccessible::text(t);
    if (t == QAccessible::Name && own.isEmpty()) {
        return static_cast<const BevelPanel*>(widget())->caption();
    }
    return own;
}

} // namespace look
