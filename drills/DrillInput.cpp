#include "drills/DrillInput.h"

#include "accessibility/RegisterInterface.h"
#include "drills/DrillInputAccessible.h"
#include "drills/UpperCaseValidator.h"

#include <QAccessible>

#include <QGuiApplication>
#include <QStyleHints>
#include <QTimer>

namespace drills {

DrillInput::DrillInput(QWidget* parent) : PracticeField(parent, OnArrival::SelectAll) {
    accessibility::registerInterface<DrillInput, DrillInputAccessible>();
    setNextValidator(new UpperCaseValidator(this));
    // Below the client area's edge, the input is never seen: every repaint
    // its line edit would ask for on a key (its text, its caret) is skipped.
    setUpdatesEnabled(false);
}

void DrillInput::setSpokenPrompt(const QString& prompt) {
    spokenPrompt_ = prompt;
}

void DrillInput::announcePrompt(const QString& prompt) {
    spokenPrompt_ = prompt;
    if (announcing_) {
        return;
    }
    // Sent once the keystroke is handled: the line edit reports its own text
    // changes as it makes them, and a screen reader passes over all but the
    // last of several insertions into one field.
    announcing_ = true;
    QTimer::singleShot(0, this, [this] {
        announcing_ = false;
        if (spokenPrompt_.isEmpty()) {
            return;
        }
        // An insertion of the whole text, which is the whole selection: the
        // reader speaks it, also when it is the text it read before. (A
        // removal first would be announced as a deleted selection.)
        QAccessibleTextInsertEvent inserted(this, 0, spokenPrompt_);
        QAccessible::updateAccessibility(&inserted);
        emit promptAnnounced(spokenPrompt_);
    });
}

DrillInput::~DrillInput() {
    restoreBlinking();
}

void DrillInput::focusInEvent(QFocusEvent* event) {
    if (savedFlashTime_ < 0) {
        savedFlashTime_ = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    PracticeField::focusInEvent(event);
}

void DrillInput::focusOutEvent(QFocusEvent* event) {
    restoreBlinking();
    PracticeField::focusOutEvent(event);
}

void DrillInput::restoreBlinking() {
    if (savedFlashTime_ >= 0) {
        QGuiApplication::styleHints()->setCursorFlashTime(savedFlashTime_);
        savedFlashTime_ = -1;
    }
}

} // namespace drills
