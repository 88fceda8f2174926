// FuzzEvent: one thing a user (or a timer) does to the window, as the event
// fuzzer chose it: what kind of event it is, its details, and a line that
// describes it in a failure report. The fuzzer applies it; the invariants
// read it to know what the event should have done.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <string>

namespace fuzz {

struct FuzzEvent {
    enum class Kind {
        Type,        // a printable character, as a real keyboard types it (a European one, now and then)
        Key,         // a key that types nothing (or Ctrl+something)
        Menu,        // a menu item triggered
        Click,       // a left click (or double click) at a point of the client area
        Paste,       // clipboard text, then Ctrl+V or Shift+Insert
        Tick1,       // Timer1 fires
        Tick2,       // Timer2 fires
        Seconds,     // `count` seconds pass with both timers on
        Reshow,      // the window, closed by "退出", is shown again
        SwitchAway,  // the user works in another window for a while, then comes back
        Drag,        // the left button pressed at one point, moved to another, released
        ProcessOnly, // the event loop runs with nothing new
    };

    Kind kind = Kind::ProcessOnly;
    QChar character; // Type
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString action;              // Menu: object name of the item
    bool throughMenuBar = false; // Menu: opened and clicked with the mouse, not triggered directly
    QPoint point;                // Click, Drag: where, in window coordinates
    QPoint dragTo;               // Drag: where the button is released
    QString hitName;             // Click: the widget under the pointer
    QString keyText;             // Key: the text a real X server attaches where QTest would attach another
    QString pasteText;           // Paste
    bool doubleClick = false;
    int count = 1; // Seconds
    std::string description;
};

} // namespace fuzz
