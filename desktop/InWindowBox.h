// InWindowBox: shows a message box inside the program's main window, modal
// and centred over it, for where the desktop places a separate box by
// chance (Wayland: a client cannot place its windows, and Qt 6.4 sends no
// parent or dialog type that would have mutter or sway centre it).
//
// The box (a QMessageBox, with its text, button, key guard and accessible
// text) is laid into a raised frame under a title strip in the classic
// caption's colours, over a transparent layer that covers the whole window.
// While it is up, nothing else of the window takes a key, a click, a
// shortcut or a close (the window's own key preview asks inWindowBoxUp()):
// the keys go to the box's button, as with a modal window of its own.
//
// Limits: one box at a time; the host is a top-level widget that stays
// for as long as the box is up.
#pragma once

#include <QObject>

#include <memory>

class QFrame;
class QMessageBox;
class QWidget;

namespace desktop {

class InWindowBox final : public QObject {
    Q_OBJECT
public:
    // Shows `box` inside `host` and returns once it is closed; the box goes
    // with the frame it is shown in.
    static void exec(std::unique_ptr<QMessageBox> box, QWidget& host);
    // True while a box is up inside a window.
    static bool inWindowBoxUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InWindowBox(QWidget& host, QFrame& frame);
    bool outsideTheBox(QObject* watched) const;

    QWidget& host_;
    QFrame& frame_;
};

} // namespace desktop
