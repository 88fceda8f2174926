/*
 * Gives a field the editable text role and exposes its text interface beside the coverable widget
 * behaviour.
 */
#include "accessibility/FieldAccessible.h"

#include <QLineEdit>

namespace accessibility {

FieldAccessible::FieldAccessible(QWidget* field) : CoverableAccessible(field, QAccessible::EditableText) {}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // The result travels as void*, so it must already point at the text interface's own
        // subobject; returning plain this would give callers the wrong address.
        return static_cast<QAccessibleTextInterface*>(static_cast<AccessibleTextPieces*>(this));
    }
    return CoverableAccessible::interface_cast(t);
}

QAccessible::State FieldAccessible::state() const {
    QAccessible::State s = CoverableAccessible::state();
    const auto* edit = qobject_cast<const QLineEdit*>(widget());
    if (edit != nullptr && edit->isReadOnly()) {
        s.readOnly = true;
    } else {
        s.editable = true;
    }
    s.selectableText = true;
    return s;
}

} // namespace accessibility
