#include "accessibility/core/ReviewCaret.h"

#include "accessibility/core/TextBoundaries.h"

#include <algorithm>

namespace accessibility::text {

int moveCaret(std::u16string_view text, int caret, CaretMove move) {
    const int length = static_cast<int>(text.size());
    const int at = std::clamp(caret, 0, length);
    switch (move) {
    case CaretMove::Start:
        return 0;
    case CaretMove::End:
        return length;
    case CaretMove::PreviousCharacter:
        return at == 0 ? 0 : segmentAt(text, at - 1, Boundary::Character).start;
    case CaretMove::NextCharacter:
        return at == length ? length : segmentAt(text, at, Boundary::Character).end;
    case CaretMove::PreviousWord: {
        // To the start of the word the caret is in, or of the one before
        // when it stands at a word's start.
        if (at == 0) {
            return 0;
        }
        return segmentAt(text, at - 1, Boundary::Word).start;
    }
    case CaretMove::NextWord:
        // To the start of the next word (the end after the last).
        return at == length ? length : segmentAt(text, at, Boundary::Word).end;
    }
    return at;
}

} // namespace accessibility::text
