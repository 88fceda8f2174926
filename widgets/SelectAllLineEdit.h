// SelectAllLineEdit: a single-line field that selects its whole text
// whenever it gets the focus from the keyboard or from the program (not from
// a mouse click, which places the caret), so the next keystroke replaces it.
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

private:
    bool editedSinceFocus_ = false;
};

} // namespace widgets
