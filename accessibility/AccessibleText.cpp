/*
 * Turns a boundary query into a range of UTF-16 units and cuts that range out of the text.
 * NoBoundary is answered here; the other types go to the segment functions, and both paths refuse
 * the same offsets.
 */
#include "accessibility/AccessibleText.h"

#include "accessibility/core/TextBoundaries.h"

#include <string_view>

namespace accessibility {

QString textAround(const QString& text, TextSide side, int offset, QAccessible::TextBoundaryType boundary,
                   int* startOffset, int* endOffset) {
    // The view borrows the units of text, which outlives every use of it here.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    const int n = static_cast<int>(text.size());
    text::Range range;
    if (boundary == QAccessible::NoBoundary) {
        // The whole text, before or after which there is nothing.
        range = offset < -1 || offset > n ? text::Range{-1, -1}
                : side == TextSide::At    ? text::Range{0, n}
                : side == TextSide::After ? text::Range{n, n}
                                          : text::Range{0, 0};
    } else {
        // A paragraph is read as a line: the last arm takes the types not named before it.
        const text::Boundary b = boundary == QAccessible::CharBoundary       ? text::Boundary::Character
                                 : boundary == QAccessible::WordBoundary     ? text::Boundary::Word
                                 : boundary == QAccessible::SentenceBoundary ? text::Boundary::Sentence
                                                                             : text::Boundary::Line;
        range = side == TextSide::Before ? text::segmentBefore(units, offset, b)
                : side == TextSide::At   ? text::segmentAt(units, offset, b)
                                         : text::segmentAfter(units, offset, b);
    }
    *startOffset = range.start;
    *endOffset = range.end;
    // An empty range such as {n, n} also gives an empty string, but keeps n as its offsets.
    return range.start < 0 ? QString() : text.mid(range.start, range.end - range.start);
}

} // namespace accessibility
