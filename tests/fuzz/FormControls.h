// FormControls: the window's controls that the fuzzer reads after every
// event, found once by their object names (as the program names them), so
// that reading the state does not search the window's object tree each time.
// The window owns them all for its whole life; this only points at them.
#pragma once

#include "widgets/BevelPanel.h"
#include "widgets/DrillInput.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace fuzz {

struct FormControls {
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label9 = nullptr;
    widgets::DrillInput* edit1 = nullptr;
    QLabel* jishu1 = nullptr;
    QLabel* time = nullptr;
    widgets::BevelPanel* panel6 = nullptr;
    QTimer* timer1 = nullptr;
    QTimer* timer2 = nullptr;
    QToolButton* speedButton1 = nullptr;
    QToolButton* speedButton2 = nullptr;
    QPushButton* button4 = nullptr;

    // Finds them all in `window`; a missing one stays null.
    static FormControls of(const QObject& window) {
        const auto find = [&window]<class T>(T*& control, const char* name) {
            control = window.findChild<T*>(QString::fromLatin1(name));
        };
        FormControls c;
        find(c.label1, "Label1");
        find(c.label2, "Label2");
        find(c.label3, "Label3");
        find(c.label4, "Label4");
        find(c.label9, "Label9");
        find(c.edit1, "Edit1");
        find(c.jishu1, "jishu1");
        find(c.time, "time");
        find(c.panel6, "Panel6");
        find(c.timer1, "Timer1");
        find(c.timer2, "Timer2");
        find(c.speedButton1, "SpeedButton1");
        find(c.speedButton2, "SpeedButton2");
        find(c.button4, "Button4");
        return c;
    }
};

} // namespace fuzz
