/*
 * Answers a screen reader's text queries from the drill input's spoken prompt instead of its typed
 * character. Each answer is read from the widget at the time of the query, so no copy here can go
 * stale.
 */
#include "drills/DrillInputAccessible.h"

#include "drills/DrillInput.h"

namespace drills {

DrillInputAccessible::DrillInputAccessible(DrillInput* input) : FieldAccessible(input) {}

QString DrillInputAccessible::prompt() const {
    return static_cast<const DrillInput*>(widget())->spokenPrompt();
}

QString DrillInputAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return prompt();
    }
    return CoverableAccessible::text(t);
}

void DrillInputAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 && selectionCount() > 0 ? characterCount() : 0;
}

int DrillInputAccessible::selectionCount() const {
    const auto* input = static_cast<const DrillInput*>(widget());
    // A caret key ends the selection, as reviewing() turns true; a new prompt restores it while
    // the input has the focus.
    return input->hasFocus() && !input->reviewing() && !prompt().isEmpty() ? 1 : 0;
}

// This and the other setters do nothing, so a reader cannot alter the selection or caret.
void DrillInputAccessible::addSelection(int, int) {}

void DrillInputAccessible::removeSelection(int) {}

void DrillInputAccessible::setSelection(int, int, int) {}

int DrillInputAccessible::cursorPosition() const {
    return static_cast<const DrillInput*>(widget())->reviewCaret();
}

void DrillInputAccessible::setCursorPosition(int) {}

QRect DrillInputAccessible::characterRect(int) const {
    return rect();
}

int DrillInputAccessible::offsetAtPoint(const QPoint&) const {
    return 0;
}

QString DrillInputAccessible::readText() const {
    return prompt();
}

} // namespace drills
