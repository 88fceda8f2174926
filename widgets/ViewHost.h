// ViewHost: what a view needs of the window around it, the same for every
// view: bring its own layer to the front, check its own menu item, and (for
// the test view) leave the test view as F3 does. The window implements it;
// a view names only itself, never another view.
//
// The layers lie over each other in one fixed order. Bringing a layer to
// the front shows its panel and hides every panel stacked above it; the
// panels below keep their state. The cover over the keyboard picture belongs
// to the drill layer and keeps its state too (F1 and F2 switch it).
#pragma once

namespace widgets {

// Bottom to top.
enum class Layer {
    Drills,   // the drill view, painted on the window itself (with its cover)
    Sheet,    // the free practice sheet, Panel2
    Chart,    // the posture chart, Panel3
    TestView, // the test view, Panel4
};

class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Shows `layer`'s panel and hides the panels stacked above it.
    virtual void bringToFront(Layer layer) = 0;
    // Checks the menu item with this object name and clears the other items
    // of its check group; the other group is not touched.
    virtual void checkMenuItem(const char* name) = 0;
    // The F3 action: hides the test view and gives the drill input the focus.
    virtual void leaveTestView() = 0;
};

} // namespace widgets
