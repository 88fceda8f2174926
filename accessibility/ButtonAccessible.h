// ButtonAccessible: what a screen reader sees of a push or tool button of
// the main window: a push button named by its accessible name or caption,
// described by its hint, with a press action, as Qt's own button interface
// has it, except that a button that is hidden (the finish action) or
// covered (the start key target under the clock, the tool bar behind
// another view) offers no action and refuses one (CoverableAccessible).
// Qt's own button interface presses a hidden button when asked.
#pragma once

#include "accessibility/CoverableAccessible.h"

class QAbstractButton;

namespace accessibility {

class ButtonAccessible final : public CoverableAccessible {
public:
    explicit ButtonAccessible(QAbstractButton* button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
};

} // namespace accessibility
