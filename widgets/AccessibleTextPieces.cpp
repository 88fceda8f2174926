/*
 * Three Qt text queries share one path: each fetches the text through readText() and hands it to
 * textAround, differing only in the side asked for. The text is fetched anew on every call, so a
 * derived class whose text changes has no copy here to refresh.
 */
#include "widgets/AccessibleTextPieces.h"

#include "widgets/AccessibleText.h"

namespace widgets {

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

} // namespace widgets
