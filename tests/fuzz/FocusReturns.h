// FocusReturns: checks that leaving a line edit for the menu bar, a menu or
// another window and coming straight back to it keeps what it held: the
// same text, the same caret, the same selection. A round trip of the focus
// is no arrival; were the row's text selected on return, the next key would
// replace a typed line, and were the drill input's selection lost, every key
// after it would beep. (A typing row keeps its caret; like any line edit it
// may drop a selection when the menu bar takes the keys.)
//
// It remembers the focused line edit when such a round trip begins, so it
// keeps state between events; it reads snapshots only.
#pragma once

#include "fuzz/FormState.h"
#include "fuzz/FuzzEvent.h"
#include "fuzz/Invariants.h"

#include <optional>

class QWidget;

namespace fuzz {

class FocusReturns {
public:
    void check(const FormState& before, const FuzzEvent& event, const FormState& after, Faults& faults);

private:
    struct Away {
        QWidget* widget = nullptr;
        QString name;
        LineState line;
    };
    std::optional<Away> away_;
};

// The line edit that has the focus in `state` (drill input, typing row or
// sheet row), or null.
const LineState* focusedLine(const FormState& state);

} // namespace fuzz
