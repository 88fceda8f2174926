// FreePracticeHost: what the free practice sheet needs of the window.
#pragma once

namespace freepractice {

class FreePracticeHost {
public:
    virtual ~FreePracticeHost() = default;
    // Checks "自由练习" in the practice menu group and clears the drill items.
    virtual void checkFreePractice() = 0;
    // Hides the posture chart and the test view.
    virtual void hideChartAndTestView() = 0;
};

} // namespace freepractice
