// SelectAllLineEdit: a single-line field that selects its whole text
// whenever it gets the focus from the keyboard or from the program (not from
// a mouse click, which places the caret, nor when the focus comes back to it
// from another window or a menu), so the next keystroke replaces it.
//
// It takes keystrokes directly: input-method composition is switched off, so
// a learner with a Chinese input method active still types plain keys.
#pragma once

#include <QLineEdit>

namespace widgets {

class SelectAllLineEdit : public QLineEdit {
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
