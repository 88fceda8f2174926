// Coverage: whether a widget is hidden from sight by a panel laid over it,
// for a screen reader, which must not treat a covered view as showing.
//
// Qt reports every visible widget as showing, also one that a sibling panel
// stacked above it covers completely (the drill view under the test view,
// the free practice sheet under the posture chart). This works that out from
// the widget tree alone: stacking order, visibility and geometry. It knows
// nothing of the program's views.
#pragma once

class QWidget;

namespace accessibility {

// True when `widget` cannot be seen: the visible siblings of it, or of one
// of its ancestors, stacked above it leave less than half of what its parent
// shows of it uncovered (a sliver of a label beside a panel is not read).
// A widget that its parent does not show at all (the drill input lies below
// the client area) counts as covered whenever it does not hold the focus.
// The focused widget is never covered: the keys go there, and a screen
// reader must be able to follow them.
bool isCovered(const QWidget* widget);

// True when a screen reader may treat `widget` as on screen: it is visible
// and not covered. What is not shown takes no focus and no action from a
// reader, and lies outside the tab order (CoverageTracker).
bool isShown(const QWidget* widget);

} // namespace accessibility
