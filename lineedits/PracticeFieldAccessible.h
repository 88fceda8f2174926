// PracticeFieldAccessible: what a screen reader sees of a typing row or a
// free practice row: Qt's line edit as a reader knows it (an editable text
// with its text, caret and selection), with answers of our own where Qt
// 6.4's would hang or mislead.
//
// - The pieces of the text (character, word, sentence, line) come from
//   AccessibleText, which returns at once for every offset (FieldAccessible).
// - A field without the focus claims no selection: a line edit keeps its
//   selection when the focus leaves, and a reader's where-am-I gathers the
//   selections of the fields around the focused one.
// - The description is the field's own, followed by the owner's status
//   (PracticeField::setAccessibleStatus), read when asked.
// - A field that a panel covers is not showing (CoverableAccessible).
// The reader may move the caret and select; it edits nothing.
#pragma once

#include "accessibility/FieldAccessible.h"

namespace lineedits {

class PracticeField;

class PracticeFieldAccessible final : public accessibility::FieldAccessible {
public:
    explicit PracticeFieldAccessible(PracticeField* field);

    QString text(QAccessible::Text t) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

private:
    QString readText() const override;
    PracticeField* field() const;
    QString shownText() const;
};

} // namespace lineedits
