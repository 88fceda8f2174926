// WindowDriver: drives a real top-level window as a user and the window
// system would: show it and wait until it is active, type characters and
// press keys where a real keyboard sends them, choose a menu item directly
// or with the mouse through the menu bar, click and drag, paste, work in
// another window for a moment, and tick the test view's two timers.
//
// The widget tests, the scaling tests, the benchmarks, the memory-check
// driver and the event fuzzer all drive the window through it, so each of
// these actions is written once. It knows no test framework: it returns
// whether something worked and leaves the judging to its caller. Keys go to
// the QWindow (an open menu's, if there is one), so the window's key preview
// and the focus routing take part; ticks call the timers' handlers, so
// nothing waits for real seconds.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <Qt>

#include <string_view>

class QAction;
class QWindow;

namespace typingtests {
class TestView;
}

class WindowDriver {
public:
    // `window` is fully built: its test view, if it has one, is found here.
    explicit WindowDriver(QWidget& window);

    // Shows `window`, asks for the keyboard focus and waits (a few seconds at
    // most) until it is exposed and active.
    static bool showActive(QWidget& window);
    // Shows `window` if need be and waits until it is active again.
    static bool activate(QWidget& window);

    QWindow* window() const;
    // The window's object (widget, action, timer) with this object name, as
    // the program names its controls; null if there is none.
    template <class T = QWidget> T* child(const char* name) const {
        return window_.findChild<T*>(QString::fromLatin1(name));
    }
    // Where a real keyboard grab sends keys: an open menu first.
    QWindow* keyWindow() const;

    // One printable character as a real X server delivers it: the character
    // itself, with Shift where the character needs it.
    void type(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(std::string_view text);
    // Any character, also one beyond ASCII (its key code is its capital's).
    void type(QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key with the text a real X server attaches to it.
    void press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Alt pressed and released alone: the menu bar takes the keys.
    void tapAlt();
    // Puts `text` on the clipboard and pastes it with `key` (Ctrl+V, Shift+Insert).
    void paste(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers);

    // Triggers the menu item with this object name; false if there is none.
    // choose() then runs the event loop, trigger() leaves that to the caller.
    bool trigger(const QString& name);
    bool choose(const char* name);
    // Closes whatever menu is open, opens the item's menu with a click on its
    // title in the menu bar and clicks the item.
    void chooseThroughMenuBar(QAction& item);

    // Mouse actions at points in window coordinates.
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void drag(QPoint from, QPoint to);

    // The user works in `other` for a moment and comes back; returns whether
    // both windows became active.
    bool switchAwayAndBack(QWidget& other);

    // Timer1 and Timer2 of the test view, one tick each, or `seconds` of both.
    void tickSeconds();
    void tickClock();
    void tick(int seconds = 1);
    // Keeps real seconds from ticking into a run: both timers' interval
    // becomes a day, and the run's clock stands still, so the seconds come
    // only from the calls above.
    void holdRealTime();

private:
    QWidget& window_;
    // The window's test view; null if it has none.
    typingtests::TestView* testView_;
};
