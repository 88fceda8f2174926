// ViewHost: what a view needs of the window around it, the same for every
// view: bring its own panel to the front, check its own menu item, and (for
// the test view) leave the test view as F3 does. The window implements it
// and keeps the order in which the panels lie; a view names only its own
// panel, never another view.
//
// Bringing a panel to the front shows it and hides every panel stacked
// above it; the panels below keep their state. The drill view is painted on
// the window itself, below every panel; its cover over the keyboard picture
// keeps its state too (F1 and F2 switch it).
#pragma once

class QWidget;

namespace viewhost {

class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Shows `panel` and hides the panels stacked above it; nullptr, the
    // drill view's place, hides every panel.
    virtual void bringToFront(QWidget* panel) = 0;
    // Checks the menu item with this object name and clears the other items
    // of its check group; the other group is not touched.
    virtual void checkMenuItem(const char* name) = 0;
    // The F3 action: hides the test view and gives the drill input the focus.
    virtual void leaveTestView() = 0;
};

} // namespace viewhost
