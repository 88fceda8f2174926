// TextBoundaries: the characters, words, sentences and lines of a field's
// text, for a screen reader that reads it piece by piece (Orca reads the
// word at the caret on Ctrl+Left and Ctrl+Right, and the line on where-am-I).
//
// Plain C++ over UTF-16, the code units Qt's offsets count. The text is cut
// into segments that cover it without gaps, so every offset inside it lies
// in exactly one segment of each kind:
// - a character: one code point (a surrogate pair is one);
// - a word: a run of letters and digits, one ideograph (Chinese text has no
//   spaces between its words), or a run of punctuation, each with the
//   spaces that follow it; spaces at the very start are a segment of their
//   own;
// - a sentence: up to and with a run of . ! ? 。 ！ ？ and the spaces after it;
// - a line and a paragraph: up to and with a line break.
// Every answer is worked out in one pass over the text: nothing here can
// loop on any text or offset.
#pragma once

#include <string_view>

namespace accessibility::text {

enum class Boundary { Character, Word, Sentence, Line };

// A range [start, end) of code units.
struct Range {
    int start = 0;
    int end = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

// The segment that holds `offset`. -1 and the text's length mean the end:
// then the last segment, or for a character the empty range at the end.
// An offset outside -1 .. length gives {-1, -1}.
Range segmentAt(std::u16string_view text, int offset, Boundary boundary);

// The segment before the one that holds `offset` ({0, 0} at the first), and
// the one after it ({length, length} at the last); {-1, -1} as above.
Range segmentBefore(std::u16string_view text, int offset, Boundary boundary);
Range segmentAfter(std::u16string_view text, int offset, Boundary boundary);

} // namespace accessibility::text
