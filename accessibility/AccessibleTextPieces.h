// AccessibleTextPieces: the part of a field's accessible text interface
// that reads out its text: its length, ranges of it, one attribute run over
// all of it, and the pieces (the character, word, sentence or line before,
// at and after an offset), answered by AccessibleText, so that no query can
// hang as Qt 6.4's own do. The
// drill input (its spoken prompt) and the typing and sheet rows (their
// text) build on it.
#pragma once

#include <QAccessibleTextInterface>

namespace accessibility {

class AccessibleTextPieces : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    // One run without attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    // The fields show their text whole: nothing to scroll.
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

protected:
    // The text the pieces are cut from: what the field reads out.
    virtual QString readText() const = 0;
};

} // namespace accessibility
