// LabelAccessible: a label of the main window as a screen reader sees it:
// static text named by its accessible name or else by the text it shows (a
// picture without text is a graphic), not showing while a panel covers it.
// This is what Qt's own label interface presents, with the covering added:
// a label that is another control's buddy labels it (and that control is
// labelled by it), and a label is never named after a buddy of its own.
#pragma once

#include "accessibility/CoverableAccessible.h"

class QLabel;

namespace accessibility {

class LabelAccessible final : public CoverableAccessible {
public:
    explicit LabelAccessible(QLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
};

} // namespace accessibility
