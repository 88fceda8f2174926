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
    const auto* label = static_cast<const QLabel*>(widget());
    if (t != QAccessible::Name) {
        return CoverableAccessible::text(t);
    }
    // Qt would name a control without a name of its own after the label
    // whose buddy it is; a label shows its own text.
    if (!label->accessibleName().isEmpty()) {
        return label->accessibleName();
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
LabelAccessible::relations(QAccessible::Relation match) const {
    auto found = CoverableAccessible::relations(match);
    const auto* label = static_cast<const QLabel*>(widget());
    if ((match & QAccessible::Labelled) && label->buddy() != nullptr) {
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(label->buddy())) {
            found.append({buddy, QAccessible::Labelled});
        }
    }
    return found;
}

} // namespace accessibility
