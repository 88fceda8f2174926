/*
 * Sorts code units into kinds and finds a segment's end from its start by the kinds that follow.
 * around() walks the segments from the start of the text to the one that holds the offset,
 * remembering the one before and working out the one after. The public functions check the offset,
 * settle the end of the text themselves and pick one of the three ranges. The walk finishes
 * because segmentEnd returns a position past its start for each boundary.
 */
#include "accessibility/core/TextBoundaries.h"

namespace accessibility::text {

namespace {

enum class Kind { Space, Letter, Ideograph, Punctuation, Terminator, LineBreak };

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool isAsciiPunctuation(char16_t c) {
    return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') || (c >= u'{' && c <= u'~');
}

Kind kindOf(char16_t c) {
    switch (c) {
    case u'\n':
    case u'\r':
    case 0x2028:
    case 0x2029:
        return Kind::LineBreak;
    case u' ':
    case u'\t':
    case 0x00A0:
    case 0x3000:
        return Kind::Space;
    case u'.':
    case u'!':
    case u'?':
    case 0x3002: // 。
    case 0xFF01: // ！
    case 0xFF1F: // ？
        return Kind::Terminator;
    default:
        break;
    }
    // These ranges overlap the cases above, so the switch must come first: U+2028 lies in 0x2000
    // to 0x206F, and the full stop is ASCII punctuation.
    if (isAsciiPunctuation(c) || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3001 && c <= 0x303F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
        (c >= 0xFF5B && c <= 0xFF65)) {
        return Kind::Punctuation;
    }
    // CJK ideographs, kana and the supplementary planes' ideographs (a
    // surrogate pair counts by its high half).
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xD840 && c <= 0xD87F)) {
        return Kind::Ideograph;
    }
    // Whatever is left counts as a letter, digits included.
    return Kind::Letter;
}

bool isSpace(Kind k) {
    return k == Kind::Space;
}

// The end of the code point that starts at `i`.
int nextCharacter(std::u16string_view text, int i) {
    const int n = static_cast<int>(text.size());
    // A high half without its low half, also at the very end of the text, is a character of one
    // unit.
    if (i + 1 < n && isHighSurrogate(text[static_cast<std::size_t>(i)]) &&
        isLowSurrogate(text[static_cast<std::size_t>(i + 1)])) {
        return i + 2;
    }
    return i + 1;
}

Kind kindAt(std::u16string_view text, int i) {
    return kindOf(text[static_cast<std::size_t>(i)]);
}

int skipSpaces(std::u16string_view text, int i) {
    const int n = static_cast<int>(text.size());
    while (i < n && isSpace(kindAt(text, i))) {
        ++i;
    }
    return i;
}

// The end of the segment that starts at `i` (< length).
int segmentEnd(std::u16string_view text, int i, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    switch (boundary) {
    case Boundary::Character:
        return nextCharacter(text, i);
    case Boundary::Word: {
        const Kind first = kindAt(text, i);
        // Only the first word can start with a space, since each word takes the spaces after it.
        if (i == 0 && isSpace(first)) {
            return skipSpaces(text, i);
        }
        int j = nextCharacter(text, i);
        // An ideograph or a line break skips the run and stands alone: "请按 A" is cut into {0, 1},
        // {1, 3} and {3, 4}.
        if (first == Kind::Letter || first == Kind::Punctuation || first == Kind::Terminator) {
            const bool letters = first == Kind::Letter;
            while (j < n) {
                const Kind k = kindAt(text, j);
                // Terminators join punctuation here, but an apostrophe breaks a word: "don't"
                // gives {0, 3}, {3, 4} and {4, 5}.
                const bool same = letters ? k == Kind::Letter : (k == Kind::Punctuation || k == Kind::Terminator);
                if (!same) {
                    break;
                }
                j = nextCharacter(text, j);
            }
        }
        return skipSpaces(text, j);
    }
    case Boundary::Sentence: {
        int j = i;
        while (j < n && kindAt(text, j) != Kind::Terminator && kindAt(text, j) != Kind::LineBreak) {
            j = nextCharacter(text, j);
        }
        // The run may mix terminators and line breaks: "Hi!?\n  Go" has {0, 7} as its first
        // sentence. A decimal point ends one too.
        while (j < n && (kindAt(text, j) == Kind::Terminator || kindAt(text, j) == Kind::LineBreak)) {
            ++j;
        }
        return skipSpaces(text, j);
    }
    case Boundary::Line: {
        int j = i;
        while (j < n && kindAt(text, j) != Kind::LineBreak) {
            ++j;
        }
        // \r\n is one break.
        if (j < n && text[static_cast<std::size_t>(j)] == u'\r' && j + 1 < n &&
            text[static_cast<std::size_t>(j + 1)] == u'\n') {
            ++j;
        }
        // A break at the very end opens no empty line after it: "a\n" is the single line {0, 2}.
        return j < n ? j + 1 : n;
    }
    }
    return n;
}

// The segments before, at and after `offset` (0 <= offset < length), found
// by walking the segments from the start: one pass over the text.
struct Around {
    Range before;
    Range at;
    Range after;
};

Around around(std::u16string_view text, int offset, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    Around found{{0, 0}, {0, 0}, {n, n}};
    int start = 0;
    while (start < n) {
        const int end = segmentEnd(text, start, boundary);
        // The segments leave no gaps, so the first one that ends beyond the offset holds it, also
        // when the offset is the low half of a surrogate pair.
        if (offset < end) {
            found.at = {start, end};
            if (end < n) {
                found.after = {end, segmentEnd(text, end, boundary)};
            }
            return found;
        }
        found.before = {start, end};
        start = end;
    }
    return found;
}

constexpr Range kInvalid{-1, -1};

} // namespace

Range segmentAt(std::u16string_view text, int offset, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    if (offset < -1 || offset > n) {
        return kInvalid;
    }
    if (offset == -1 || offset == n) {
        if (n == 0 || boundary == Boundary::Character) {
            return {n, n};
        }
        return around(text, n - 1, boundary).at;
    }
    return around(text, offset, boundary).at;
}

Range segmentBefore(std::u16string_view text, int offset, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    if (offset < -1 || offset > n) {
        return kInvalid;
    }
    // At the end, this and segmentAt give the same word: for "ab cd" at 5, both answer {3, 5}.
    if (offset == -1 || offset == n) {
        // The end lies after the last segment.
        return n == 0 ? Range{0, 0} : around(text, n - 1, boundary).at;
    }
    return around(text, offset, boundary).before;
}

Range segmentAfter(std::u16string_view text, int offset, Boundary boundary) {
    const int n = static_cast<int>(text.size());
    if (offset < -1 || offset > n) {
        return kInvalid;
    }
    // Empty text is settled here for 0 and -1, so around() is only called with an offset inside
    // the text.
    if (offset == -1 || offset == n) {
        return {n, n};
    }
    return around(text, offset, boundary).after;
}

} // namespace accessibility::text
