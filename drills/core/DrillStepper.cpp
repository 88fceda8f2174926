#include "drills/core/DrillStepper.h"

#include "drills/core/KeyRule.h"
#include "drills/core/StepTable.h"

namespace drills {

void DrillStepper::SetStep(int n) {
    // A jump points back to a prompt entry of its own drill, so this loop
    // runs at most twice; it is a loop rather than recursion so that a broken
    // table could not recurse without bound.
    for (int hops = 0; hops <= kStepCount; ++hops) {
        step_ = n;
        if (n < kFirstStep || n > kLastStep) {
            return;
        }
        const StepEntry& entry = stepEntry(n);
        if (entry.isJump()) {
            n = entry.target;
            continue;
        }
        const std::optional<KeyPrompt> prompt = keyPrompt(entry.key);
        if (!prompt) {
            return;
        }
        upper_.assign(1, prompt->upper);
        lower_.assign(1, prompt->lower);
        ShowHighlight(prompt->highlight);
        if (prompt->shift != 0) {
            ShowHighlight(prompt->shift);
        }
        return;
    }
}

void DrillStepper::Advance() {
    if (step_) {
        SetStep(*step_ + 1);
    }
}

void DrillStepper::ShowHighlight(int id) {
    if (id >= 1 && id <= kHighlightCount) {
        visible_.set(static_cast<std::size_t>(id));
    }
}

void DrillStepper::HideAllHighlights() {
    visible_.reset();
}

std::vector<int> DrillStepper::visibleHighlights() const {
    std::vector<int> ids;
    for (int id = 1; id <= kHighlightCount; ++id) {
        if (visible_.test(static_cast<std::size_t>(id))) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace drills
