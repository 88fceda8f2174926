/*
 * Presents the drill input to assistive technology as an editable text whose content is the
 * widget's spokenPrompt(). Text, length and selection are worked out from a fresh prompt() on each
 * call, so nothing is cached and an offset from an earlier call may no longer fit. Requests to
 * select, move the caret or scroll are accepted and do nothing.
 */
#include "widgets/DrillInputAccessible.h"

#include "widgets/DrillInput.h"

#include <algorithm>

namespace widgets {

DrillInputAccessible::DrillInputAccessible(DrillInput* input) : CoverableAccessible(input, QAccessible::EditableText) {}

// The cast to the text interface comes before the conversion to void*: with several bases its
// address can differ from this object's, and the caller casts the pointer straight back.
void* DrillInputAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(static_cast<AccessibleTextPieces*>(this));
    }
    return CoverableAccessible::interface_cast(t);
}

QAccessible::State DrillInputAccessible::state() const {
    QAccessible::State s = CoverableAccessible::state();
    s.editable = true;
    s.selectableText = true;
    return s;
}

QString DrillInputAccessible::prompt() const {
    return static_cast<const DrillInput*>(widget())->spokenPrompt();
}

QString DrillInputAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return prompt();
    }
    return CoverableAccessible::text(t);
}

// With the focus, index 0 spans the whole prompt; any other index, or no focus, yields 0 to 0, so
// both outputs are set in every case.
void DrillInputAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = selectionIndex == 0 && selectionCount() > 0 ? characterCount() : 0;
}

int DrillInputAccessible::selectionCount() const {
    return widget()->hasFocus() && !prompt().isEmpty() ? 1 : 0;
}

void DrillInputAccessible::addSelection(int, int) {}

void DrillInputAccessible::removeSelection(int) {}

void DrillInputAccessible::setSelection(int, int, int) {}

int DrillInputAccessible::cursorPosition() const {
    return characterCount();
}

void DrillInputAccessible::setCursorPosition(int) {}

QString DrillInputAccessible::text(int startOffset, int endOffset) const {
    const QString all = prompt();
    const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    // A negative endOffset means the end of the prompt. Using start as the lower bound keeps the
    // length from going negative, which mid() would take as "the rest". With 10 characters, (8,
    // 50) gives the last two and (4, 2) gives an empty string.
    const int end =
        endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
    return all.mid(start, end - start);
}

int DrillInputAccessible::characterCount() const {
    return static_cast<int>(prompt().size());
}

// Offsets are not told apart on screen: each one gets the rectangle of the whole widget.
QRect DrillInputAccessible::characterRect(int) const {
    return rect();
}

int DrillInputAccessible::offsetAtPoint(const QPoint&) const {
    return 0;
}

void DrillInputAccessible::scrollToSubstring(int, int) {}

QString DrillInputAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One run without attributes over the whole prompt.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

QString DrillInputAccessible::readText() const {
    return prompt();
}

} // namespace widgets
