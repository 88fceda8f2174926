/*
 * Works out a label's role and name from the QLabel at each query and leaves the other texts to
 * the base class.
 */
#include "accessibility/LabelAccessible.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace accessibility {

LabelAccessible::LabelAccessible(QLabel* label) : CoverableAccessible(label, QAccessible::StaticText) {}

QAccessible::Role LabelAccessible::role() const {
    const auto* label = static_cast<const QLabel*>(widget());
    if (label->text().isEmpty() && !label->pixmap().isNull()) {
        return QAccessible::Graphic;
    }
    return QAccessible::StaticText;
}

QString LabelAccessible::text(QAccessible::Text t) const {
    const QString own = CoverableAccessible::text(t);
    // A name that was set stands; only an empty one is replaced by the label's text.
    if (t != QAccessible::Name || !own.isEmpty()) {
        return own;
    }
    const auto* label = static_cast<const QLabel*>(widget());
    // AutoText decides by the content, so the same test is made here; otherwise tags would be read
    // aloud.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

} // namespace accessibility
