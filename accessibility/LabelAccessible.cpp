/*
 * Presents a label as static text or a graphic and lets a reader walk through its characters.
 * Name, role and text are worked out from the label at each call, so they follow its changes.
 * readText() supplies the string that offsets count in, and characterRect() and offsetAtPoint()
 * translate between those offsets and screen positions.
 */
#include "accessibility/LabelAccessible.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocumentFragment>

#include <algorithm>

namespace accessibility {

LabelAccessible::LabelAccessible(QLabel* label) : CoverableAccessible(label, QAccessible::StaticText) {}

const QLabel* LabelAccessible::label() const {
    return static_cast<const QLabel*>(widget());
}

void* LabelAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return CoverableAccessible::interface_cast(t);
}

QAccessible::Role LabelAccessible::role() const {
    if (label()->text().isEmpty() && !label()->pixmap().isNull()) {
        return QAccessible::Graphic;
    }
    return QAccessible::StaticText;
}

QString LabelAccessible::shownText() const {
    const QLabel* l = label();
    // Markup is stripped so that offsets count visible characters: "<b>A</b> key" reads as "A
    // key".
    const bool rich =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    return rich ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
}

QString LabelAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) {
        return CoverableAccessible::text(t);
    }
    // Qt would name a control without a name of its own after the label
    // whose buddy it is; a label shows its own text.
    if (!label()->accessibleName().isEmpty()) {
        return label()->accessibleName();
    }
    return shownText();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
LabelAccessible::relations(QAccessible::Relation match) const {
    auto found = CoverableAccessible::relations(match);
    // Adds the buddy only if the caller's filter asks for Labelled relations.
    if ((match & QAccessible::Labelled) && label()->buddy() != nullptr) {
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label()->buddy())) {
            found.append({buddy, QAccessible::Labelled});
        }
    }
    return found;
}

QString LabelAccessible::readText() const {
    const QString shown = shownText();
    return shown.isEmpty() ? label()->accessibleDescription() : shown;
}

void LabelAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int LabelAccessible::selectionCount() const {
    return 0;
}

void LabelAccessible::addSelection(int, int) {}

void LabelAccessible::removeSelection(int) {}

void LabelAccessible::setSelection(int, int, int) {}

int LabelAccessible::cursorPosition() const {
    return 0;
}

void LabelAccessible::setCursorPosition(int) {}

// An offset equal to the text's length is valid: on a single line it gives a zero-width place
// after the last character.
QRect LabelAccessible::characterRect(int offset) const {
    const QString text = readText();
    if (offset < 0 || offset > text.size()) {
        return {};
    }
    const QLabel* l = label();
    const QRect area = l->contentsRect();
    QRect local;
    if (text.contains(QLatin1Char('\n')) || shownText().isEmpty()) {
        // Lines of a description: a band of the label a line.
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        // Counts the line breaks before the offset. In "ab\ncd" on a label 40 high, each band is
        // 20 high; offset 4 has one break before it and lands in the second band, while the break
        // itself, offset 2, belongs to the first.
        const int line = static_cast<int>(text.left(offset).count(QLatin1Char('\n')));
        const int band = std::max(1, area.height() / lines);
        local = QRect(area.left(), area.top() + line * band, area.width(), band);
    } else {
        const QFontMetrics metrics(l->font());
        const int width = metrics.horizontalAdvance(text);
        const int indent = std::max(0, l->indent());
        int left = area.left() + indent;
        if (l->alignment() & Qt::AlignHCenter) {
            left = area.left() + (area.width() - width) / 2;
        } else if (l->alignment() & Qt::AlignRight) {
            // QRect::right() is left + width - 1, so 1 is added to reach the edge: an area 200
            // wide from 0 with text 80 wide and no indent starts at 120.
            left = area.right() + 1 - indent - width;
        }
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        const int x = left + metrics.horizontalAdvance(text.left(offset));
        const int w = offset < text.size() ? metrics.horizontalAdvance(text.mid(offset, 1)) : 0;
        local = QRect(x, top, w, metrics.height());
    }
    // Readers work in screen coordinates; only the corner needs mapping, the size stays.
    return {l->mapToGlobal(local.topLeft()), local.size()};
}

// Tries each character's rectangle in turn, so it must share characterRect()'s global coordinates.
// Characters of one band have the same rectangle, so a point there gives the first offset of that
// line: 3 for the second line of "ab\ncd". A point outside them all gives -1.
int LabelAccessible::offsetAtPoint(const QPoint& point) const {
    const QString text = readText();
    for (int i = 0; i < text.size(); ++i) {
        if (characterRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

} // namespace accessibility
