// FieldAccessible: the base of the practice fields' interfaces (a typing or
// sheet row, the drill input): an editable text (read-only where the line
// edit is) whose text a reader can review, covered or showing as the
// control is (CoverableAccessible), with its text interface answered by
// AccessibleTextPieces over the text a subclass gives (readText). Qt's own
// line edit interface never returns from some word queries.
//
// Limits: for QLineEdit controls; a subclass answers the text interface's
// selection, caret and geometry itself.
#pragma once

#include "accessibility/AccessibleTextPieces.h"
#include "accessibility/CoverableAccessible.h"

namespace accessibility {

class FieldAccessible : public CoverableAccessible, public AccessibleTextPieces {
public:
    explicit FieldAccessible(QWidget* field);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
};

} // namespace accessibility
