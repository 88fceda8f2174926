// Invariants: what must hold of the window after every event, and what an
// event may change.
//
// checkState looks at one snapshot: check marks, the step counter and what it
// shows, row lengths, timers, clock, focus. checkTransition compares the
// snapshots before and after one event: the step may only stay, advance on
// a keystroke in the drill input or restart with a chosen drill; the error
// count only grows by one keystroke's worth within a run; and where the event
// is simple enough to foresee (a typed character, a menu item, a click on a
// button, a timer tick) the outcome the program's rules give for it. Each
// broken rule appends a line to `faults`; nothing here touches the window.
#pragma once

#include "fuzz/FormState.h"
#include "fuzz/FuzzEvent.h"

#include <string>
#include <vector>

namespace fuzz {

using Faults = std::vector<std::string>;

void checkState(const FormState& state, Faults& faults);
void checkTransition(const FormState& before, const FuzzEvent& event, const FormState& after, Faults& faults);

} // namespace fuzz
