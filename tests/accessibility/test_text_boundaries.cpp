// The pieces of a field's text a screen reader asks for, without any window:
// what each query answers, and that every query at every offset answers at
// once with a range that lies in the text and holds the offset; and where a
// caret key moves a reader's caret in a text it only reads.
#include "accessibility/core/ReviewCaret.h"
#include "accessibility/core/TextBoundaries.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace accessibility::text;

namespace accessibility::text {
// How gtest prints a range in a failure.
void PrintTo(const Range& r, std::ostream* os) {
    *os << "[" << r.start << ", " << r.end << ")";
}
} // namespace accessibility::text

namespace {

// One text and offset with the three ranges expected around it. Offsets count UTF-16 units, -1
// stands for the end of the text, and a range leaves out its end. With no segment on a side the
// range is empty, at 0 or at the text's length; for an offset outside the text all three are {-1,
// -1}.
struct Case {
    const char* name;
    std::u16string text;
    Boundary boundary;
    int offset;
    Range before;
    Range at;
    Range after;
};

// In "asdf jkl; asdf" offset 7 is the l: its word is {5, 8}, the one before, {0, 5}, takes in its
// trailing space, and the one after, {8, 10}, is the semicolon with its space. At the end of a
// text a word query answers with the last word, but a character query with an empty range.
const Case kCases[] = {
    {"the drill prompt, word at 0", u"请按 A", Boundary::Word, 0, {0, 0}, {0, 1}, {1, 3}},
    {"the drill prompt, word at the end", u"请按 A", Boundary::Word, 4, {3, 4}, {3, 4}, {4, 4}},
    {"the drill prompt, word at -1 (the end)", u"请按 A", Boundary::Word, -1, {3, 4}, {3, 4}, {4, 4}},
    {"two words, the first with its space", u"hello world", Boundary::Word, 2, {0, 0}, {0, 6}, {6, 11}},
    {"two words, on the space", u"hello world", Boundary::Word, 5, {0, 0}, {0, 6}, {6, 11}},
    {"two words, the second", u"hello world", Boundary::Word, 6, {0, 6}, {6, 11}, {11, 11}},
    {"two words, the end", u"hello world", Boundary::Word, 11, {6, 11}, {6, 11}, {11, 11}},
    {"leading spaces are a segment", u"  ab", Boundary::Word, 0, {0, 0}, {0, 2}, {2, 4}},
    {"punctuation is a word of its own", u"hi, yo", Boundary::Word, 2, {0, 2}, {2, 4}, {4, 6}},
    {"a test line's word", u"asdf jkl; asdf", Boundary::Word, 7, {0, 5}, {5, 8}, {8, 10}},
    {"an empty field", u"", Boundary::Word, 0, {0, 0}, {0, 0}, {0, 0}},
    {"a character", u"abc", Boundary::Character, 1, {0, 1}, {1, 2}, {2, 3}},
    {"no character at the end", u"abc", Boundary::Character, 3, {2, 3}, {3, 3}, {3, 3}},
    {"an emoji is one character", u"a\U0001F600b", Boundary::Character, 1, {0, 1}, {1, 3}, {3, 4}},
    {"an emoji, from its second half", u"a\U0001F600b", Boundary::Character, 2, {0, 1}, {1, 3}, {3, 4}},
    {"sentences", u"Hi. Yo! Ok", Boundary::Sentence, 5, {0, 4}, {4, 8}, {8, 10}},
    {"Chinese sentences", u"你好。再见", Boundary::Sentence, 1, {0, 0}, {0, 3}, {3, 5}},
    {"a single line is the whole line", u"asdf jkl;", Boundary::Line, 4, {0, 0}, {0, 9}, {9, 9}},
    {"two lines", u"ab\ncd", Boundary::Line, 3, {0, 3}, {3, 5}, {5, 5}},
    {"outside the text", u"abc", Boundary::Word, 4, {-1, -1}, {-1, -1}, {-1, -1}},
    {"before the text", u"abc", Boundary::Word, -2, {-1, -1}, {-1, -1}, {-1, -1}},
};

} // namespace

TEST(TextBoundaries, AnswersEachQuery) {
    // EXPECT rather than ASSERT, so one wrong answer does not hide the others; the name tells
    // which row failed.
    for (const Case& c : kCases) {
        EXPECT_EQ(segmentBefore(c.text, c.offset, c.boundary), c.before) << c.name << ": before";
        EXPECT_EQ(segmentAt(c.text, c.offset, c.boundary), c.at) << c.name << ": at";
        EXPECT_EQ(segmentAfter(c.text, c.offset, c.boundary), c.after) << c.name << ": after";
    }
}

TEST(TextBoundaries, EveryOffsetLiesInOneSegmentThatTilesTheText) {
    // Texts of each kind the fields hold, and the ones that hung Qt's own
    // answer (ideographs without spaces, a word at the very end).
    const std::u16string texts[] = {
        u"",
        u" ",
        u"请按 A",
        u"请按 ;",
        u"hello world",
        u"hello world ",
        u"  a  b  ",
        u"自由练习第1行",
        u"asdf jkl; asdf jkl; asdf jkl; asdf jkl; asdf jkl; asdf",
        u"a\U0001F600\U0001F600",
        u"\U0001F600",
        u"...!!",
        u"a.b.c",
        u"\n\n",
        u"x\r\ny",
        std::u16string(1, char16_t(0xD800)),
        u"\u3000\u3000",
    };
    for (const std::u16string& text : texts) {
        // Counted in UTF-16 units: an emoji has two offsets, and both must fall in the same
        // character.
        const int n = static_cast<int>(text.size());
        for (const Boundary b : {Boundary::Character, Boundary::Word, Boundary::Sentence, Boundary::Line}) {
            // Where the next segment has to begin. For the words of "hello world" it goes from 0
            // to 6 and then to 11, the length.
            int expectedStart = 0;
            // Runs two past each end, so that it meets -1 and n, which are valid, as well as
            // offsets on either side that are not.
            for (int offset = -2; offset <= n + 2; ++offset) {
                const Range at = segmentAt(text, offset, b);
                if (offset < -1 || offset > n) {
                    EXPECT_EQ(at, (Range{-1, -1}));
                    continue;
                }
                EXPECT_LE(0, at.start);
                EXPECT_LE(at.start, at.end);
                EXPECT_LE(at.end, n);
                // -1 is held to the same rules as n. Neither enters the block for o < n, so the
                // pass at -1 does not move expectedStart before the walk begins at 0.
                const int o = offset == -1 ? n : offset;
                EXPECT_LE(at.start, o);
                // Equality is allowed for the end of the text, which no half-open range can
                // contain; any earlier offset must pass the strict test below.
                EXPECT_LE(o, at.end);
                if (o < n) {
                    EXPECT_LT(o, at.end);
                    // The segments follow each other without gaps.
                    if (o == expectedStart) {
                        EXPECT_EQ(at.start, o);
                        expectedStart = at.end;
                    }
                    // Holds for the last segment too: the range after it is empty and starts at n,
                    // which is its end.
                    EXPECT_EQ(segmentAfter(text, o, b).start, at.end);
                    // For the first segment the range before is {0, 0}, so its end is 0.
                    EXPECT_EQ(segmentBefore(text, o, b).end, at.start == 0 ? 0 : at.start);
                }
            }
            // A segment that stopped short or overran would leave the walk at some other value.
            // For the empty text both are 0.
            EXPECT_EQ(expectedStart, n);
        }
    }
}

TEST(ReviewCaret, EachCaretKeyMovesThroughThePrompt) {
    struct Move {
        const char* name;
        std::u16string_view text;
        // May lie outside the text, and is then moved to the nearer end: 9 in "abc" counts as 3,
        // so a step back gives 2. A negative caret means the start, unlike the -1 of the segment
        // queries.
        int caret;
        CaretMove move;
        int expected;
    };
    // In the prompt the ideographs are at 0 and 1, the space at 2 and the key at 3, with 4 the
    // end. The space belongs to the second ideograph's word, so words start at 0, 1 and 3, and a
    // word move passes over 2 where a character move stops there.
    const Move moves[] = {
        {"Left from the end of the prompt reaches its key", u"请按 A", 4, CaretMove::PreviousCharacter, 3},
        {"Left over the space", u"请按 A", 3, CaretMove::PreviousCharacter, 2},
        {"Left at the start stays", u"请按 A", 0, CaretMove::PreviousCharacter, 0},
        {"Right to the next character", u"请按 A", 0, CaretMove::NextCharacter, 1},
        {"Right at the end stays", u"请按 A", 4, CaretMove::NextCharacter, 4},
        {"Ctrl+Left from the end to the key's word", u"请按 A", 4, CaretMove::PreviousWord, 3},
        {"Ctrl+Left from the key to the ideograph before", u"请按 A", 3, CaretMove::PreviousWord, 1},
        {"Ctrl+Right from the start to the next ideograph", u"请按 A", 0, CaretMove::NextWord, 1},
        {"Ctrl+Right from the second ideograph past its space", u"请按 A", 1, CaretMove::NextWord, 3},
        {"Home", u"请按 A", 3, CaretMove::Start, 0},
        {"End", u"请按 A", 1, CaretMove::End, 4},
        {"an emoji is one step", u"a\U0001F600b", 3, CaretMove::PreviousCharacter, 1},
        {"an offset past the end is the end", u"abc", 9, CaretMove::PreviousCharacter, 2},
        {"an offset before the start is the start", u"abc", -5, CaretMove::NextCharacter, 1},
        {"an empty prompt", u"", 0, CaretMove::NextWord, 0},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(moveCaret(m.text, m.caret, m.move), m.expected) << m.name;
    }
}
