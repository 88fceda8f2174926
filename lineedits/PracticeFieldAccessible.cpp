/*
 * Answers a screen reader from the live field and keeps no copy of its text, caret or selection.
 * Offsets that come from the reader are clamped to the text, or refused, before they reach the
 * field. Points cross between screen and field coordinates here, since the field knows only its
 * own.
 */
#include "lineedits/PracticeFieldAccessible.h"

#include "lineedits/PracticeField.h"

#include <algorithm>

namespace lineedits {

PracticeFieldAccessible::PracticeFieldAccessible(PracticeField* field) : FieldAccessible(field) {}

PracticeField* PracticeFieldAccessible::field() const {
    return static_cast<PracticeField*>(widget());
}

// Uses the displayed text, so a field that masks its input gives the reader the mask characters.
QString PracticeFieldAccessible::shownText() const {
    return field()->displayText();
}

QString PracticeFieldAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Value:
        return shownText();
    case QAccessible::Description: {
        const QString own = CoverableAccessible::text(t);
        const QString status = field()->accessibleStatus();
        if (status.isEmpty()) {
            return own;
        }
        // The separator stands only between two non-empty parts.
        return own.isEmpty() ? status : own + QStringLiteral("，") + status;
    }
    default:
        return CoverableAccessible::text(t);
    }
}

void PracticeFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    // A refused index, or a field without the focus, leaves the empty range 0 to 0 set above.
    if (selectionIndex != 0 || selectionCount() == 0) {
        return;
    }
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + field()->selectionLength();
}

int PracticeFieldAccessible::selectionCount() const {
    return field()->hasFocus() && field()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces the last.
void PracticeFieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void PracticeFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void PracticeFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int n = characterCount();
    const int start = std::clamp(startOffset, 0, n);
    // A negative end means the end of the text: with 5 characters, 2 and -1 select 3 from offset
    // 2.
    const int end = std::clamp(endOffset < 0 ? n : endOffset, 0, n);
    field()->setSelection(start, end - start);
}

int PracticeFieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void PracticeFieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QRect PracticeFieldAccessible::characterRect(int offset) const {
    // An offset equal to the count is allowed: it is the caret's place after the last character.
    if (offset < 0 || offset > characterCount()) {
        return {};
    }
    const QRect local = field()->characterRect(offset);
    return {field()->mapToGlobal(local.topLeft()), local.size()};
}

int PracticeFieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field()->mapFromGlobal(point);
    // cursorPositionAt would give a nearby position even for a point outside, so that case is
    // answered first.
    if (!field()->rect().contains(local)) {
        return -1;
    }
    return field()->cursorPositionAt(local);
}

QString PracticeFieldAccessible::readText() const {
    return shownText();
}

} // namespace lineedits
