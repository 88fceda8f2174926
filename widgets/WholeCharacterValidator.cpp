/*
 * Checks a copy of the text for half characters, then either repairs the caller's text in place or
 * refuses it and keeps the repaired version for takeRepair().
 */
#include "widgets/WholeCharacterValidator.h"

#include "widgets/WholeCharacters.h"

#include <utility>

namespace widgets {

std::optional<WholeCharacterValidator::Repair> WholeCharacterValidator::takeRepair() {
    // Emptying the slot keeps one refusal from being applied twice.
    return std::exchange(repair_, std::nullopt);
}

QValidator::State WholeCharacterValidator::validate(QString& input, int& pos) const {
    QString whole = input;
    int cursor = pos;
    if (dropHalfCharacters(whole, cursor)) {
        if (refusing_) {
            // Overwrites any repair not yet taken, so the latest refusal wins.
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

} // namespace widgets
