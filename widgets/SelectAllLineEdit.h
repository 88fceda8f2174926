// SelectAllLineEdit: a single-line field that selects its whole text
// whenever it gets the focus from the keyboard or from the program (not from
// a mouse click, which places the caret, nor when the focus comes back to it
// from another window or a menu), so the next keystroke replaces it.
// It takes plain keystrokes, never an input method's (PlainKeyLineEdit).
#pragma once

#include "widgets/PlainKeyLineEdit.h"

namespace widgets {

class SelectAllLineEdit : public PlainKeyLineEdit {
    Q_OBJECT
public:
    explicit SelectAllLineEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Selects all on an arrival of the focus; otherwise puts back the caret
    // and selection the field had when the focus left it.
    void settle(bool arrival);

    struct Selection {
        int caret = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    Selection left_;
    bool editedSinceFocus_ = false;
};

} // namespace widgets
