// ClearedRows: remembers which typing rows and sheet rows the program itself
// emptied (a test chosen, a run started or stopped, the sheet opened or
// started over), and checks that no undo or redo brings back what such a
// reset threw away: a row the program cleared stays empty until the user
// types or pastes into it again.
//
// It needs the history of the run, so it keeps state between events; it
// reads snapshots only.
#pragma once

#include "fuzz/FormState.h"
#include "fuzz/FuzzEvent.h"
#include "fuzz/Invariants.h"

#include <array>

namespace fuzz {

class ClearedRows {
public:
    // Checks the event against what was cleared before it, then remembers
    // what it cleared.
    void check(const FormState& before, const FuzzEvent& event, const FormState& after, Faults& faults);

private:
    std::array<bool, FormState::kRows> memoCleared_{};
    std::array<bool, FormState::kSheetRows> sheetRowCleared_{};
};

} // namespace fuzz
