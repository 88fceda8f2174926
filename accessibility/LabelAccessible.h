// LabelAccessible: a label of the main window as a screen reader sees it:
// static text named by its accessible name or else by the text it shows (a
// picture without text is a graphic), not showing while a panel covers it.
// This is what Qt's own label interface presents, with the covering added:
// a label that is another control's buddy labels it (and that control is
// labelled by it), and a label is never named after a buddy of its own.
//
// It also has a text interface, as Qt's label interface does not: the text
// it shows (for a picture, its description), so that a reader's review goes
// through it a line, a word and a character at a time (a test's reference
// row, "kdfiefhslk145667…", spelt key by key), with each character's place
// on the screen. The characters' places assume one line of text in the
// label's font, aligned as the label aligns it; a text of several lines
// (a picture's description) is given one band of the label a line.
#pragma once

#include "accessibility/AccessibleTextPieces.h"
#include "accessibility/CoverableAccessible.h"

class QLabel;

namespace accessibility {

class LabelAccessible final : public CoverableAccessible, public AccessibleTextPieces {
public:
    explicit LabelAccessible(QLabel* label);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // QAccessibleTextInterface: read-only, no selection, the caret at the
    // start.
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
    const QLabel* label() const;
    QString shownText() const;
};

} // namespace accessibility
