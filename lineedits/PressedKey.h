// PressedKey: a key press as a key sequence, compared as QKeyEvent::matches
// compares it with a standard key's bindings (the keypad and group switch
// modifiers make no difference). For fields that look up their keys in
// bindings asked once: QKeyEvent::matches asks the platform for a standard
// key's bindings anew on every call, on the way from every key to its frame.
#pragma once

#include <QKeySequence>

class QKeyEvent;

namespace lineedits {

QKeySequence pressedKey(const QKeyEvent& event);

} // namespace lineedits
