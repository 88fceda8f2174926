// FormControls: the window's controls that the fuzzer reads after every
// event, found once by their object names (as the program names them), so
// that reading the state does not search the window's object tree each time.
// The window owns them all for its whole life; this only points at them.
#pragma once

#include "drills/DrillInput.h"
#include "drills/core/DrillCatalogue.h"
#include "look/BevelPanel.h"
#include "typingtests/core/TestCatalogue.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstddef>

namespace fuzz {

struct FormControls {
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label9 = nullptr;
    drills::DrillInput* edit1 = nullptr;
    QLabel* jishu1 = nullptr;
    QLabel* time = nullptr;
    look::BevelPanel* panel6 = nullptr;
    QTimer* timer1 = nullptr;
    QTimer* timer2 = nullptr;
    QToolButton* speedButton1 = nullptr;
    QToolButton* speedButton2 = nullptr;
    QPushButton* button4 = nullptr;
    // The practice group's items: one per drill, then free practice (N21).
    std::array<QAction*, drills::kDrillCount + 1> practiceItems{};
    // The test group's items, one per test.
    std::array<QAction*, typingtests::kTestCount> testItems{};
    // Checkable items outside the two groups.
    std::array<QAction*, 4> otherItems{};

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
        for (std::size_t i = 0; i < c.practiceItems.size(); ++i) {
            find(c.practiceItems[i], i < drills::kDrills.size() ? drills::kDrills[i].menuItem : "N21");
        }
        for (std::size_t i = 0; i < c.testItems.size(); ++i) {
            find(c.testItems[i], typingtests::kTestItems[i].menuItem);
        }
        const std::array<const char*, 4> others{"N4", "N6", "N7", "N22"};
        for (std::size_t i = 0; i < c.otherItems.size(); ++i) {
            find(c.otherItems[i], others[i]);
        }
        return c;
    }
};

} // namespace fuzz
