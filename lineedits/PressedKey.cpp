/*
 * Masks out two modifier bits before building the sequence, so Shift+Insert from the keypad equals
 * the Shift+Insert binding.
 */
#include "lineedits/PressedKey.h"

#include <QKeyEvent>

namespace lineedits {

QKeySequence pressedKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
}

} // namespace lineedits
