/*
 * Answers Qt's text queries from what readText() returns at that moment, so nothing is kept
 * between calls. The three offset queries differ only in the side they hand to textAround; ranges,
 * the length and the attribute run are worked out here.
 */
#include "accessibility/AccessibleTextPieces.h"

#include "accessibility/AccessibleText.h"

#include <algorithm>

namespace accessibility {

QString AccessibleTextPieces::text(int startOffset, int endOffset) const {
    const QString all = readText();
    const int n = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, n);
    // A negative end means the end of the text, and an end before start is raised to start, so the
    // length cannot go negative: with 5 characters, (3, 1) gives an empty string and (-2, -1) the
    // whole text.
    const int end = endOffset < 0 ? n : std::clamp(endOffset, start, n);
    return all.mid(start, end - start);
}

int AccessibleTextPieces::characterCount() const {
    return static_cast<int>(readText().size());
}

QString AccessibleTextPieces::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void AccessibleTextPieces::scrollToSubstring(int, int) {}

QString AccessibleTextPieces::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const {
    return textAround(readText(), TextSide::Before, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleTextPieces::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const {
    return textAround(readText(), TextSide::After, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleTextPieces::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
    return textAround(readText(), TextSide::At, offset, boundaryType, startOffset, endOffset);
}

} // namespace accessibility
