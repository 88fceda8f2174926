#include "widgets/SelectAllLineEdit.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

namespace widgets {

SelectAllLineEdit::SelectAllLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textEdited, this, [this] { editedSinceFocus_ = true; });
}

void SelectAllLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) {
        return;
    }
    selectAll();
    // QLineEdit may still move the caret once the focus has settled (after a
    // popup closes, for instance); select again when it has, unless a key
    // typed in the meantime has already replaced the selection: selecting
    // that key's character would let the next key overwrite it.
    editedSinceFocus_ = false;
    QPointer<SelectAllLineEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->hasFocus() && !self->editedSinceFocus_) {
            self->selectAll();
        }
    });
}

} // namespace widgets
