#include "widgets/PlainKeyLineEdit.h"

#include "widgets/AccessibleInterfaces.h"

#include <QFontMetrics>

#include <algorithm>

#include <utility>

namespace widgets {

PlainKeyLineEdit::PlainKeyLineEdit(QWidget* parent) : WholeCharacterLineEdit(parent) {
    installAccessibleInterfaces();
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant PlainKeyLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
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
    const int left = caretX + advance(at) - advance(caretOffset);
    const int width = at < shown.size() ? metrics.horizontalAdvance(shown.mid(at, 1)) : 0;
    const QRect caret = cursorRect();
    return {left, caret.top(), width, caret.height()};
}

void PlainKeyLineEdit::setAccessibleStatus(Status status) {
    status_ = std::move(status);
}

QString PlainKeyLineEdit::accessibleStatus() const {
    return status_ ? status_() : QString();
}

} // namespace widgets
