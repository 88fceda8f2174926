/*
 * Upper-cases input through a validator and borrows the application-wide cursor flash time while
 * focused, with savedFlashTime_ holding the value to give back.
 */
#include "widgets/DrillInput.h"

#include "widgets/UpperCaseValidator.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace widgets {

DrillInput::DrillInput(QWidget* parent) : SelectAllLineEdit(parent) {
    setNextValidator(new UpperCaseValidator(this));
}

DrillInput::~DrillInput() {
    // Covers destruction while focused, which would otherwise leave the whole application without
    // blinking carets.
    restoreBlinking();
}

void DrillInput::focusInEvent(QFocusEvent* event) {
    // A repeated focus-in must not save our own 0 over the desktop's time.
    if (savedFlashTime_ < 0) {
        savedFlashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    SelectAllLineEdit::focusInEvent(event);
}

void DrillInput::focusOutEvent(QFocusEvent* event) {
    restoreBlinking();
    SelectAllLineEdit::focusOutEvent(event);
}

void DrillInput::restoreBlinking() {
    if (savedFlashTime_ >= 0) {
        QGuiApplication::styleHints()->setCursorFlashTime(savedFlashTime_);
        savedFlashTime_ = -1;
    }
}

} // namespace widgets
