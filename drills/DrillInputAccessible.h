// DrillInputAccessible: what a screen reader sees of the drill input: a
// focusable text field whose text is the spoken prompt ("请按 S"), wholly
// selected, as the input's own character always is.
//
// The typed character would tell a blind learner nothing, and the key to
// press has to reach the screen reader after every keystroke. Orca (43)
// with Qt's bridge (6.4) speaks text inserted into the focused field when it
// is the field's whole selection, but not a changed description; so the
// prompt is the field's accessible text, and DrillInput replaces it after
// every step, and again after a wrong key. Nothing of this is seen on the
// screen: the real text and selection of the input stay as they are.
//
// A caret key moves the reader's caret over the prompt (DrillInput) and the
// prompt is no longer selected, until the next prompt.
//
// The prompt is selected only while the input holds the focus: a reader's
// where-am-I in a typing row gathers the selections of the fields around
// it, and would read the unseen drill's prompt. Its pieces (words,
// characters) come from AccessibleText, which answers every query at once.
#pragma once

#include "accessibility/FieldAccessible.h"

namespace drills {

class DrillInput;

class DrillInputAccessible final : public accessibility::FieldAccessible {
public:
    explicit DrillInputAccessible(DrillInput* input);

    // QAccessibleTextInterface: the spoken prompt, read-only to the reader.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

private:
    QString readText() const override;
    QString prompt() const;
};

} // namespace drills
