/*
 * Presents a button to a reader by adding pressed and checked states, a caption-based name and a
 * press action to the coverable base. Offering and performing actions both depend on the button
 * being shown and enabled at that moment.
 */
#include "accessibility/ButtonAccessible.h"

#include "accessibility/Coverage.h"

#include <QAbstractButton>

namespace accessibility {

ButtonAccessible::ButtonAccessible(QAbstractButton* button) : CoverableAccessible(button, QAccessible::Button) {}

QAbstractButton* ButtonAccessible::button() const {
    return static_cast<QAbstractButton*>(widget());
}

// No "default" state: outside a dialog it means nothing, and an
// auto-default button takes and drops it with the focus, unannounced.
QAccessible::State ButtonAccessible::state() const {
    QAccessible::State s = CoverableAccessible::state();
    const QAbstractButton* b = button();
    s.pressed = b->isDown();
    if (b->isCheckable()) {
        s.checkable = true;
        s.checked = b->isChecked();
    }
    return s;
}

QString ButtonAccessible::text(QAccessible::Text t) const {
    const QString own = CoverableAccessible::text(t);
    // Only the name falls back to the caption; other texts stay empty if the base has none.
    if (t != QAccessible::Name || !own.isEmpty()) {
        return own;
    }
    // The caption without its shortcut markers ("&&" is one "&").
    QString caption = button()->text();
    // Doubled markers are parked as \x01 so that removing single ones spares them: "Save && &Quit"
    // becomes "Save \x01 Quit", then "Save & Quit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

QStringList ButtonAccessible::actionNames() const {
    if (!isShown(widget()) || !widget()->isEnabled()) {
        return {};
    }
    return QStringList{pressAction()} + CoverableAccessible::actionNames();
}

void ButtonAccessible::doAction(const QString& actionName) {
    // Checked again here because a reader may ask for an action listed before the button was
    // disabled or covered.
    if (!isShown(widget()) || !widget()->isEnabled()) {
        return;
    }
    if (actionName == pressAction()) {
        button()->click();
        return;
    }
    CoverableAccessible::doAction(actionName);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction() && !button()->shortcut().isEmpty()) {
        return {button()->shortcut().toString(QKeySequence::NativeText)};
    }
    return {};
}

} // namespace accessibility
