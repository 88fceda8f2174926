// DrillStepper: the step counter and the visible highlight set.
//
// SetStep applies one entry of the step table: a prompt entry sets the two
// prompts and lights its key (and Shift); a jump entry moves the counter to
// its target and applies that. Applying never hides a highlight; the caller
// empties the set before a step changes. The stepper holds plain values; the
// drill view shows them in its labels and paints the set.
#pragma once

#include "drills/core/KeyHighlightGeometry.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace drills {

class DrillStepper {
public:
    // Makes n the counter's value and applies entry n. A step outside
    // 100..360 is kept as the value but shows nothing.
    void SetStep(int n);
    // SetStep(value + 1). Does nothing while the counter has no value.
    void Advance();
    std::optional<int> CurrentStep() const { return step_; }

    void ShowHighlight(int id);
    void HideAllHighlights();

    // Visible highlight ids in ascending order.
    std::vector<int> visibleHighlights() const;

    const std::string& upperPrompt() const { return upper_; }
    const std::string& lowerPrompt() const { return lower_; }

private:
    std::optional<int> step_;
    std::string upper_;
    std::string lower_;
    std::bitset<kHighlightCount + 1> visible_; // bit 0 unused
};

} // namespace drills
