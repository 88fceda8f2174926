#include "drills/DrillInput.h"

#include "accessibility/RegisterInterface.h"
#include "accessibility/core/ReviewCaret.h"
#include "drills/DrillInputAccessible.h"
#include "drills/UpperCaseValidator.h"
#include "lineedits/PressedKey.h"

#include <QAccessible>

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStyleHints>
#include <QTimer>

#include <array>
#include <string_view>
#include <utility>

namespace drills {

namespace {

using accessibility::text::CaretMove;

// The keys that move a line edit's caret or selection, and where each moves
// a reader's caret in the prompt (with Shift as without: nothing is
// selected in a text the learner only hears).
constexpr std::array<std::pair<QKeySequence::StandardKey, CaretMove>, 20> kCaretKeys{{
    {QKeySequence::MoveToPreviousChar, CaretMove::PreviousCharacter},
    {QKeySequence::MoveToNextChar, CaretMove::NextCharacter},
    {QKeySequence::MoveToPreviousWord, CaretMove::PreviousWord},
    {QKeySequence::MoveToNextWord, CaretMove::NextWord},
    {QKeySequence::MoveToStartOfLine, CaretMove::Start},
    {QKeySequence::MoveToEndOfLine, CaretMove::End},
    {QKeySequence::MoveToStartOfBlock, CaretMove::Start},
    {QKeySequence::MoveToEndOfBlock, CaretMove::End},
    {QKeySequence::MoveToStartOfDocument, CaretMove::Start},
    {QKeySequence::MoveToEndOfDocument, CaretMove::End},
    {QKeySequence::SelectPreviousChar, CaretMove::PreviousCharacter},
    {QKeySequence::SelectNextChar, CaretMove::NextCharacter},
    {QKeySequence::SelectPreviousWord, CaretMove::PreviousWord},
    {QKeySequence::SelectNextWord, CaretMove::NextWord},
    {QKeySequence::SelectStartOfLine, CaretMove::Start},
    {QKeySequence::SelectEndOfLine, CaretMove::End},
    {QKeySequence::SelectStartOfBlock, CaretMove::Start},
    {QKeySequence::SelectEndOfBlock, CaretMove::End},
    {QKeySequence::SelectStartOfDocument, CaretMove::Start},
    {QKeySequence::SelectEndOfDocument, CaretMove::End},
}};

// Each caret key's bindings on this platform, asked once; the first
// standard key a sequence belongs to decides its move.
const QHash<QKeySequence, CaretMove>& caretMoves() {
    static const QHash<QKeySequence, CaretMove> moves = [] {
        QHash<QKeySequence, CaretMove> made;
        for (const auto& [key, move] : kCaretKeys) {
            for (const QKeySequence& binding : QKeySequence::keyBindings(key)) {
                if (!made.contains(binding)) {
                    made.insert(binding, move);
                }
            }
        }
        return made;
    }();
    return moves;
}

} // namespace

DrillInput::DrillInput(QWidget* parent) : PracticeField(parent, OnArrival::SelectAll) {
    accessibility::registerInterface<DrillInput, DrillInputAccessible>();
    setNextValidator(new UpperCaseValidator(this));
    // Below the client area's edge, the input is never seen: every repaint
    // its line edit would ask for on a key (its text, its caret) is skipped.
    setUpdatesEnabled(false);
}

void DrillInput::setSpokenPrompt(const QString& prompt) {
    spokenPrompt_ = prompt;
    reviewCaret_ = -1;
}

int DrillInput::reviewCaret() const {
    return reviewing() ? reviewCaret_ : static_cast<int>(spokenPrompt_.size());
}

void DrillInput::keyPressEvent(QKeyEvent* event) {
    if (const auto found = caretMoves().constFind(lineedits::pressedKey(*event)); found != caretMoves().cend()) {
        event->accept();
        const std::u16string_view prompt(reinterpret_cast<const char16_t*>(spokenPrompt_.utf16()),
                                         static_cast<std::size_t>(spokenPrompt_.size()));
        reviewCaret_ = accessibility::text::moveCaret(prompt, reviewCaret(), *found);
        QAccessibleTextCursorEvent moved(this, reviewCaret_);
        QAccessible::updateAccessibility(&moved);
        return;
    }
    PracticeField::keyPressEvent(event);
}

void DrillInput::announcePrompt(const QString& prompt) {
    spokenPrompt_ = prompt;
    reviewCaret_ = -1;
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
