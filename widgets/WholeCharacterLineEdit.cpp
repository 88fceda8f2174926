#include "widgets/WholeCharacterLineEdit.h"

#include "widgets/WholeCharacterValidator.h"
#include "widgets/WholeCharacters.h"

#include <QPointer>

#include <algorithm>

namespace widgets {

WholeCharacterLineEdit::WholeCharacterLineEdit(QWidget* parent) : LazyFontLineEdit(parent) {
    // Made here, not in the initialiser list: making a child already sends
    // this field an event.
    auto* validator = new WholeCharacterValidator(this);
    setValidator(validator);
    validator_ = validator;
}

void WholeCharacterLineEdit::setNextValidator(const QValidator* next) {
    validator_->setNext(next);
}

bool WholeCharacterLineEdit::event(QEvent* event) {
    if (validator_ == nullptr) {
        return LazyFontLineEdit::event(event);
    }
    // The event may delete the field (a deferred delete does).
    QPointer<WholeCharacterLineEdit> self(this);
    ++eventDepth_;
    validator_->setRefusing(true);
    const bool handled = LazyFontLineEdit::event(event);
    if (!self) {
        return handled;
    }
    if (--eventDepth_ == 0) {
        validator_->setRefusing(false);
    }
    applyRepair();
    return handled;
}

void WholeCharacterLineEdit::applyRepair() {
    const std::optional<WholeCharacterValidator::Repair> repair = validator_->takeRepair();
    if (!repair) {
        return;
    }
    const QString now = text();
    const QString& wanted = repair->text;
    // The text behind the caret is what the change left untouched.
    const qsizetype kept = wanted.size() - repair->cursor;
    if (hasHalfCharacters(now) || kept > now.size() ||
        QStringView(now).right(kept) != QStringView(wanted).right(kept)) {
        // Not a change that QLineEdit undid (text set from a handler, say):
        // put the repair in place.
        setText(wanted);
        setCursorPosition(repair->cursor);
        return;
    }
    // QLineEdit undid the change; make its whole-character part: replace
    // what lies between the common start and the untouched end.
    const qsizetype limit = std::min(now.size() - kept, static_cast<qsizetype>(repair->cursor));
    qsizetype start = 0;
    while (start < limit && now[start] == wanted[start]) {
        ++start;
    }
    const qsizetype removed = now.size() - kept - start;
    const QString inserted = wanted.mid(start, repair->cursor - start);
    if (removed == 0 && inserted.isEmpty()) {
        return; // nothing of it fits: no change at all
    }
    setSelection(static_cast<int>(start), static_cast<int>(removed));
    insert(inserted);
}

} // namespace widgets
