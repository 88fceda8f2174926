// WholeCharacterLineEdit: a QLineEdit that never holds half a character.
//
// QLineEdit cuts what is typed or pasted at its maximum length in UTF-16
// code units, which can split a surrogate pair and leave a lone half (drawn
// as a replacement mark, and counted as a character). Here the character
// that does not fit is dropped whole: 55 characters and an emoji pasted into
// a field of 56 give the 55 characters, and an emoji typed into a field with
// one place left changes nothing and sends no change signal.
//
// How: its WholeCharacterValidator refuses a split made while the field
// handles an event (typing, paste by key, menu or middle button, drop, input
// method), so QLineEdit undoes it whole; after the event the field makes the
// whole-character part of that change as one ordinary edit (insert()), with
// one textEdited signal, the caret where the change left it and the undo
// history intact. A split from code is repaired in place.
//
// Do not replace its validator with setValidator(); chain another one with
// setNextValidator().
#pragma once

#include "widgets/LazyFontLineEdit.h"

namespace widgets {

class WholeCharacterValidator;

class WholeCharacterLineEdit : public LazyFontLineEdit {
    Q_OBJECT
public:
    explicit WholeCharacterLineEdit(QWidget* parent = nullptr);

    // A validator that sees the text after the halves are gone; not owned.
    void setNextValidator(const QValidator* next);

protected:
    bool event(QEvent* event) override;

private:
    void applyRepair();

    WholeCharacterValidator* validator_ = nullptr;
    int eventDepth_ = 0;
};

} // namespace widgets
