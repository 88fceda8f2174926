// Whole characters in UTF-16 text: a character outside the Basic
// Multilingual Plane (an emoji, say) takes two code units, a surrogate pair.
// A length limit counts code units, so cutting text at a limit can keep the
// first half of a pair and drop the second; these functions find and drop
// such halves. They only look at surrogates; every other code unit is a
// whole character.
#pragma once

#include <QString>
#include <QStringView>

namespace lineedits {

// True when some surrogate in `text` has no partner.
bool hasHalfCharacters(QStringView text);

// Drops every surrogate without a partner. `cursor` (a position in `text`)
// stays between the same characters. True when something was dropped.
bool dropHalfCharacters(QString& text, int& cursor);

} // namespace lineedits
