// MessageBox: the program's one kind of message: a modal box without icon,
// captioned with the application title, showing the text (a carriage return
// starts a new line) and one button "确定" that answers Enter and Escape,
// centred on the screen. For its first moments after showing, the box ignores
// the keyboard (KeyGuard), so a trailing keystroke of fast typing does not
// close it unread; a click closes it at once.
//
// On X it is a window of its own. On Wayland, where a client cannot place
// its windows and the compositors place a box by chance, it is shown inside
// the main window, centred over it (InWindowBox).
#pragma once

#include <memory>

class QMessageBox;
class QString;

namespace desktop {

class MessageBox {
public:
    // Builds the box without showing it, so tests can inspect it.
    static std::unique_ptr<QMessageBox> create(const QString& text);
    // Shows the box and waits until the user closes it.
    static void exec(const QString& text);
    // Where exec shows it: a window of its own, inside the main window, or
    // as the platform asks (inside on Wayland); tests choose.
    enum class Placement { ByPlatform, OwnWindow, InWindow };
    static void setPlacement(Placement where);
    // The text as the box shows it: carriage returns become line breaks.
    static QString displayText(const QString& text);
};

} // namespace desktop
