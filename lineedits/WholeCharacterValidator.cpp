#include "lineedits/WholeCharacterValidator.h"

#include "lineedits/WholeCharacters.h"

#include <QLineEdit>

#include <algorithm>

#include <utility>

namespace lineedits {

std::optional<WholeCharacterValidator::Repair> WholeCharacterValidator::takeRepair() {
    return std::exchange(repair_, std::nullopt);
}

QValidator::State WholeCharacterValidator::validate(QString& input, int& pos) const {
    QString whole = input;
    int cursor = pos;
    if (dropHalfCharacters(whole, cursor)) {
        if (refusing_) {
            repair_ = Repair{whole, cursor};
            return Invalid;
        }
        input = whole;
        pos = cursor;
    }
    return next_ != nullptr ? next_->validate(input, pos) : Acceptable;
}

void WholeCharacterValidator::fixup(QString& input) const {
    if (next_ != nullptr) {
        next_->fixup(input);
    }
}

void WholeCharacterValidator::applyRepair(QLineEdit& field) {
    const std::optional<Repair> repair = takeRepair();
    if (!repair) {
        return;
    }
    const QString now = field.text();
    const QString& wanted = repair->text;
    // The text behind the caret is what the change left untouched.
    const qsizetype kept = wanted.size() - repair->cursor;
    if (hasHalfCharacters(now) || kept > now.size() ||
        QStringView(now).right(kept) != QStringView(wanted).right(kept)) {
        // Not a change that QLineEdit undid (text set from a handler, say):
        // put the repair in place.
        field.setText(wanted);
        field.setCursorPosition(repair->cursor);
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
    field.setSelection(static_cast<int>(start), static_cast<int>(removed));
    field.insert(inserted);
}

} // namespace lineedits
