/*
 * Raises a checked state change event for an item while accessibility is active.
 */
#include "accessibility/CheckedState.h"

#include <QAccessible>

namespace accessibility {

void tellCheckedChanged(QObject* item) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item)) {
        QAccessible::State changed;
        // Marks which state changed, not its new value; unchecking sets it too.
        changed.checked = true;
        QAccessibleStateChangeEvent event(iface, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace accessibility
