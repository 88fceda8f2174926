/*
 * Each key press meets a replaceable filter first, and what it lets by goes on to the base field's
 * own editing.
 */
#include "typingtests/TypingRow.h"

#include <QKeyEvent>

#include <utility>

namespace typingtests {

TypingRow::TypingRow(QWidget* parent) : PracticeField(parent) {
    setFrame(false);
}

bool TypingRow::isFilteredKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    // Characters 13 and 8 however they are produced (Ctrl+M, Ctrl+H).
    const QString text = event.text();
    return text == QString(QChar(13)) || text == QString(QChar(8));
}

// The filter must hold a callable: keyPressEvent calls it unchecked, and an empty std::function
// throws std::bad_function_call.
void TypingRow::setKeyFilter(KeyFilter filter) {
    keyFilter_ = std::move(filter);
}

void TypingRow::keyPressEvent(QKeyEvent* event) {
    if (keyFilter_(*event)) {
        event->accept();
        return;
    }
    PracticeField::keyPressEvent(event);
}

} // namespace typingtests
