#include "widgets/SelectAllLineEdit.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace widgets {

SelectAllLineEdit::SelectAllLineEdit(QWidget* parent) : PlainKeyLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { editedSinceFocus_ = true; });
}

void SelectAllLineEdit::focusOutEvent(QFocusEvent* event) {
    // QLineEdit drops the selection when the menu bar takes the keys; keep
    // it, to give it back when the focus returns.
    left_ = {cursorPosition(), selectionStart(), selectionLength()};
    QLineEdit::focusOutEvent(event);
}

void SelectAllLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) {
        return;
    }
    // Only an arrival selects: by Tab, Shift+Tab or a shortcut, or from the
    // program. Coming back to the field the focus never left (from another
    // window, a menu or the menu bar) finds it as it was: a typed line is
    // not selected, or the next key would replace it, and the drill input
    // keeps its selection, or its next key would be added instead.
    const bool arrival = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                         event->reason() == Qt::ShortcutFocusReason || event->reason() == Qt::OtherFocusReason;
    settle(arrival);
    // QLineEdit may still move the caret once the focus has settled (after a
    // popup closes, for instance); settle again when it has, unless a key
    // typed in the meantime has already replaced the selection: selecting
    // that key's character would let the next key overwrite it.
    editedSinceFocus_ = false;
    QPointer<SelectAllLineEdit> self(this);
    QTimer::singleShot(0, this, [self, arrival] {
        if (self && self->hasFocus() && !self->editedSinceFocus_) {
            self->settle(arrival);
        }
    });
}

void SelectAllLineEdit::settle(bool arrival) {
    if (arrival) {
        selectAll();
        return;
    }
    const auto length = static_cast<int>(text().size());
    const int caret = std::clamp(left_.caret, 0, length);
    const int start = std::clamp(left_.selectionStart, 0, length);
    const int selected = std::clamp(left_.selectionLength, 0, length - start);
    if (left_.selectionStart < 0 || selected == 0) {
        setCursorPosition(caret);
    } else if (caret == start) {
        setSelection(start + selected, -selected); // the caret at the selection's start
    } else {
        setSelection(start, selected);
    }
}

} // namespace widgets
