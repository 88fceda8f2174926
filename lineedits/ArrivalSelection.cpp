#include "lineedits/ArrivalSelection.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace lineedits {

ArrivalSelection::ArrivalSelection(QLineEdit& field) : field_(field) {
    QObject::connect(&field_, &QLineEdit::textEdited, &field_, [this] { editedSinceFocus_ = true; });
}

void ArrivalSelection::focusLeaving() {
    left_ = {field_.cursorPosition(), field_.selectionStart(), field_.selectionLength()};
}

void ArrivalSelection::focusArrived(Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason) {
        return;
    }
    // Only an arrival selects: by Tab, Shift+Tab or a shortcut, or from the
    // program. Coming back to the field the focus never left (from another
    // window, a menu or the menu bar) finds it as it was: a typed line is
    // not selected, or the next key would replace it, and the drill input
    // keeps its selection, or its next key would be added instead.
    const bool arrival = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
    settle(arrival);
    // QLineEdit may still move the caret once the focus has settled (after a
    // popup closes, for instance); settle again when it has, unless a key
    // typed in the meantime has already replaced the selection: selecting
    // that key's character would let the next key overwrite it. The field
    // is the timer's context, so the call dies with it (and with this part).
    editedSinceFocus_ = false;
    QTimer::singleShot(0, &field_, [this, arrival] {
        if (field_.hasFocus() && !editedSinceFocus_) {
            settle(arrival);
        }
    });
}

void ArrivalSelection::settle(bool arrival) {
    if (arrival) {
        field_.selectAll();
        return;
    }
    const auto length = static_cast<int>(field_.text().size());
    const int caret = std::clamp(left_.caret, 0, length);
    const int start = std::clamp(left_.selectionStart, 0, length);
    const int selected = std::clamp(left_.selectionLength, 0, length - start);
    if (left_.selectionStart < 0 || selected == 0) {
        field_.setCursorPosition(caret);
    } else if (caret == start) {
        field_.setSelection(start + selected, -selected); // the caret at the selection's start
    } else {
        field_.setSelection(start, selected);
    }
}

} // namespace lineedits
