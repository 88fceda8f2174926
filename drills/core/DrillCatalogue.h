// DrillCatalogue: the eight drills of the practice menu.
//
// Each drill names its menu item, the menu caption, its first step in the
// step table and the status text shown while it is practised. Texts are
// UTF-8. This header is data only.
#pragma once

#include "drills/core/StepTable.h"

#include <array>

namespace drills {

struct Drill {
    const char* menuItem; // object name of the menu action
    const char* caption;  // menu caption, shown literally ('&' is a character)
    int firstStep;
    const char* status; // text of the status label Label9
};

inline constexpr int kDrillCount = 8;

// clang-format off
inline constexpr std::array<Drill, kDrillCount> kDrills{{
    {"asd",  "a s d f j k l ;",        100, "您正在练习: A S D F J K L ;"},
    {"qwe",  "q w e r u i o p",        141, "您正在练习: Q W E R U I O P"},
    {"zxc",  "z x c v m , . /",        171, "您正在练习: Z X C V M , . /"},
    {"tyg",  "t y g h b n",            201, "您正在练习: T Y G H B N"},
    {"N123", "1234567890",             221, "您正在练习: 1 2 3 4 5 6 7 8 9 0"},
    {"N15",  "- = [ ] '",              261, "您正在练习: - = [  ] ＇"},
    {"N16",  "_ + { } : \" < > ?",     281, "您正在练习: _ + {  } : \" < > ?"},
    {"N17",  "! @ # $ % ^ & * ( )",    321, "您正在练习: ! @ # $ % ^ & * ( )"},
}};
// clang-format on

static_assert(kDrills.size() == kDrillCount);

constexpr bool firstStepsArePrompts() {
    for (const Drill& d : kDrills) {
        if (d.firstStep < kFirstStep || d.firstStep > kLastStep || stepEntry(d.firstStep).isJump()) {
            return false;
        }
    }
    return true;
}
static_assert(firstStepsArePrompts());

} // namespace drills
