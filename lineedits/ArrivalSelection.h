// ArrivalSelection: the part of a practice field that selects its whole
// text whenever the focus arrives from the keyboard or from the program, so
// the next keystroke replaces it; not on a mouse click, which places the
// caret, nor when the focus comes back from another window or a menu, which
// finds the field as it was left.
#pragma once

#include <Qt>

class QLineEdit;

namespace lineedits {

class ArrivalSelection {
public:
    // Lives inside `field` (as one of its members).
    explicit ArrivalSelection(QLineEdit& field);

    // Before the line edit handles the focus leaving: keeps the caret and
    // the selection, which QLineEdit drops when the menu bar takes the keys.
    void focusLeaving();
    // After the line edit has handled the focus arriving.
    void focusArrived(Qt::FocusReason reason);

private:
    // Selects all on an arrival of the focus; otherwise puts back the caret
    // and selection the field had when the focus left it.
    void settle(bool arrival);

    struct Selection {
        int caret = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    QLineEdit& field_;
    Selection left_;
    bool editedSinceFocus_ = false;
};

} // namespace lineedits
