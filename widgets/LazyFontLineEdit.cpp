/*
 * Defers QLineEdit's reaction to a font change while the field is hidden and replays it on show; a
 * single flag records it, so several changes cost one layout.
 */
#include "widgets/LazyFontLineEdit.h"

#include <QEvent>

namespace widgets {

LazyFontLineEdit::LazyFontLineEdit(QWidget* parent) : QLineEdit(parent) {}

void LazyFontLineEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !isVisible()) {
        // QWidget's part (update, geometry) now, QLineEdit's layout at show.
        fontPending_ = true;
        QWidget::changeEvent(event); // NOLINT(bugprone-parent-virtual-call)
        return;
    }
    QLineEdit::changeEvent(event);
}

void LazyFontLineEdit::showEvent(QShowEvent* event) {
    if (fontPending_) {
        fontPending_ = false;
        // The event carries no font; QLineEdit reads the current one.
        QEvent change(QEvent::FontChange);
        QLineEdit::changeEvent(&change);
    }
    QLineEdit::showEvent(event);
}

} // namespace widgets
