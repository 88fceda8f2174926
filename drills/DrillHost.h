// DrillHost: what the drill view needs of the window around it. The window
// implements it; the drill view never reaches into other views.
#pragma once

namespace drills {

class DrillHost {
public:
    virtual ~DrillHost() = default;
    // Hides the free practice sheet, the posture chart and the test view, so
    // the drill view is in front. The cover keeps its state.
    virtual void hideViewsOverDrills() = 0;
    // Checks item `index` of the practice menu group (0..7 the drills, 8 free
    // practice) and clears the other eight.
    virtual void checkPracticeItem(int index) = 0;
};

} // namespace drills
