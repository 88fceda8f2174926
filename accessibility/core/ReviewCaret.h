// ReviewCaret: where a screen reader's caret goes in a text that the
// learner reads but does not edit (the drill input's spoken prompt, "请按
// A"), when a caret key is pressed: a character or a word at a time, or to
// either end. Words are those of TextBoundaries (an ideograph is a word).
//
// Plain C++ over UTF-16 offsets; every offset it returns lies in 0 ..
// length, whatever offset it is given.
#pragma once

#include <string_view>

namespace accessibility::text {

enum class CaretMove { PreviousCharacter, NextCharacter, PreviousWord, NextWord, Start, End };

int moveCaret(std::u16string_view text, int caret, CaretMove move);

} // namespace accessibility::text
