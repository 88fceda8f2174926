#include "lineedits/PracticeField.h"

#include "accessibility/RegisterInterface.h"
#include "desktop/SelectionProbe.h"
#include "lineedits/EditMenu.h"
#include "lineedits/PracticeFieldAccessible.h"
#include "lineedits/PressedKey.h"
#include "lineedits/WholeCharacterValidator.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace lineedits {

namespace {

// How long a clipboard owner may take to say what it has.
constexpr std::chrono::milliseconds kPastePatience{500};

// Whether the key pastes (Ctrl+V, Shift+Insert, ...): the platform's paste
// bindings, asked once; QKeyEvent::matches would build them on every key.
bool isPaste(const QKeyEvent& event) {
    static const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::Paste);
    return bindings.contains(pressedKey(event));
}

} // namespace

PracticeField::PracticeField(QWidget* parent, OnArrival onArrival) : QLineEdit(parent) {
    accessibility::registerInterface<PracticeField, PracticeFieldAccessible>();
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (onArrival == OnArrival::SelectAll) {
        arrivalSelection_.emplace(*this);
    }
    // Made here, not in the initialiser list: making a child already sends
    // this field an event.
    auto* validator = new WholeCharacterValidator(this);
    setValidator(validator);
    wholeCharacters_ = validator;
}

void PracticeField::setNextValidator(const QValidator* next) {
    wholeCharacters_->setNext(next);
}

bool PracticeField::event(QEvent* event) {
    if (wholeCharacters_ == nullptr) {
        return QLineEdit::event(event);
    }
    // The event may delete the field (a deferred delete does).
    QPointer<PracticeField> self(this);
    ++eventDepth_;
    wholeCharacters_->setRefusing(true);
    const bool handled = QLineEdit::event(event);
    if (!self) {
        return handled;
    }
    if (--eventDepth_ == 0) {
        wholeCharacters_->setRefusing(false);
    }
    wholeCharacters_->applyRepair(*this);
    return handled;
}

void PracticeField::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !isVisible()) {
        // QWidget's part (update, geometry) now, QLineEdit's layout at show.
        fontPending_ = true;
        QWidget::changeEvent(event); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QLineEdit::changeEvent(event);
}

void PracticeField::showEvent(QShowEvent* event) {
    if (fontPending_) {
        fontPending_ = false;
        QEvent change(QEvent::FontChange);
        QLineEdit::changeEvent(&change);
    }
    QLineEdit::showEvent(event);
}

void PracticeField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (arrivalSelection_) {
        arrivalSelection_->focusArrived(event->reason());
    }
}

void PracticeField::focusOutEvent(QFocusEvent* event) {
    if (arrivalSelection_) {
        arrivalSelection_->focusLeaving();
    }
    QLineEdit::focusOutEvent(event);
}

QVariant PracticeField::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant PracticeField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

QRect PracticeField::characterRect(int offset) const {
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

void PracticeField::keyPressEvent(QKeyEvent* event) {
    if (isPaste(*event) && !isReadOnly()) {
        const desktop::SelectionText clip = desktop::fetchSelectionText(QClipboard::Clipboard, kPastePatience);
        if (clip.kind != desktop::SelectionText::Kind::LeaveToQt) {
            // The text fetched is pasted as Qt pastes; an owner that does
            // not answer: no paste.
            if (clip.kind == desktop::SelectionText::Kind::Text && (!clip.text.isEmpty() || hasSelectedText())) {
                insert(clip.text);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void PracticeField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        const desktop::SelectionText clip = desktop::fetchSelectionText(QClipboard::Selection, kPastePatience);
        if (clip.kind != desktop::SelectionText::Kind::LeaveToQt) {
            if (clip.kind == desktop::SelectionText::Kind::Text) {
                // As Qt's middle click: the selection gives way to the text.
                deselect();
                insert(clip.text);
            }
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PracticeField::contextMenuEvent(QContextMenuEvent* event) {
    const desktop::SelectionText clip = desktop::fetchSelectionText(QClipboard::Clipboard, kPastePatience);
    if (clip.kind == desktop::SelectionText::Kind::LeaveToQt) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // Qt's own menu would read the clipboard again, without the bound.
    QMenu* menu = editMenu(*this, clip.text);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PracticeField::setAccessibleStatus(Status status) {
    status_ = std::move(status);
}

QString PracticeField::accessibleStatus() const {
    return status_ ? status_() : QString();
}

} // namespace lineedits
