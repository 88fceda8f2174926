/*
 * Keeps input methods away from a line edit, locates single characters for accessibility, and
 * checks that a paste source answers before QLineEdit asks it for data. Keys and mouse releases
 * that pass the check go on to WholeCharacterLineEdit unchanged.
 */
#include "widgets/PlainKeyLineEdit.h"

#include "widgets/AccessibleInterfaces.h"
#include "widgets/SelectionProbe.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>

#include <utility>

namespace widgets {

PlainKeyLineEdit::PlainKeyLineEdit(QWidget* parent) : WholeCharacterLineEdit(parent) {
    installAccessibleInterfaces();
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant PlainKeyLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Forwards to the two-argument form so that both entry points give the same answer to
    // Qt::ImEnabled.
    return inputMethodQuery(query, QVariant());
}

QVariant PlainKeyLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

QRect PlainKeyLineEdit::characterRect(int offset) const {
    const QString shown = displayText();
    const int at = std::clamp(offset, 0, static_cast<int>(shown.size()));
    const QFontMetrics metrics = fontMetrics();
    // Measured from the caret, which already carries the scrolling and the
    // margins of the field.
    const int caretX = cursorRect().center().x();
    const int caretOffset = cursorPosition();
    const auto advance = [&](int upTo) { return metrics.horizontalAdvance(shown.left(upTo)); };
    // Shifts from the caret by the difference of two text widths. With the caret at x 50 after 3
    // characters of 24 pixels, and 40 pixels for the first 5, offset 5 starts at 50 + 40 - 24 =
    // 66.
    const int left = caretX + advance(at) - advance(caretOffset);
    const int width = at < shown.size() ? metrics.horizontalAdvance(shown.mid(at, 1)) : 0;
    const QRect caret = cursorRect();
    return {left, caret.top(), width, caret.height()};
}

namespace {

// How long a clipboard owner may take to say what it has.
constexpr std::chrono::milliseconds kPastePatience{500};

} // namespace

void PlainKeyLineEdit::keyPressEvent(QKeyEvent* event) {
    // The probe stands last because it can wait up to kPastePatience; other keys and read-only
    // fields never reach it.
    if (event->matches(QKeySequence::Paste) && !isReadOnly() &&
        !selectionAnswers(QClipboard::Clipboard, kPastePatience)) {
        event->accept(); // an owner that does not answer: no paste
        return;
    }
    WholeCharacterLineEdit::keyPressEvent(event);
}

void PlainKeyLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Where the platform has no primary selection the probe is skipped and the release is handled
    // as usual.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection() &&
        !selectionAnswers(QClipboard::Selection, kPastePatience)) {
        event->accept();
        return;
    }
    WholeCharacterLineEdit::mouseReleaseEvent(event);
}

// The callback is kept and run on each accessibleStatus() call, so whatever it captures must stay
// valid as long as it is installed.
void PlainKeyLineEdit::setAccessibleStatus(Status status) {
    status_ = std::move(status);
}

QString PlainKeyLineEdit::accessibleStatus() const {
    // Calling an empty std::function would throw, hence the test.
    return status_ ? status_() : QString();
}

} // namespace widgets
