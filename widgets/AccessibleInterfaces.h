// AccessibleInterfaces: hands Qt's accessibility the interfaces of the
// controls that a screen reader would otherwise misread: the bevelled panels
// (a grouping, not a window-like frame), the drill input (the key to press
// as its text), and the main window's labels and plain widgets, which are
// not showing while a panel covers them. Every other control (buttons, line
// edits, menus, everything in a dialog) keeps Qt's own interface.
//
// Qt keeps the first interface it made for a control, so this is installed
// before the window creates its controls (and by the first panel or drill
// input, for windows built elsewhere); installing again does nothing.
#pragma once

namespace widgets {

void installAccessibleInterfaces();

} // namespace widgets
