// AccessibleTextPieces: the part of a field's accessible text interface
// that hands out pieces of its text (the character, word, sentence or line
// before, at and after an offset), answered by AccessibleText for the text
// the field reads out, so that no query can hang as Qt 6.4's own do. The
// drill input (its spoken prompt) and the typing and sheet rows (their
// text) build on it.
#pragma once

#include <QAccessibleTextInterface>

namespace widgets {

class AccessibleTextPieces : public QAccessibleTextInterface {
public:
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

} // namespace widgets
