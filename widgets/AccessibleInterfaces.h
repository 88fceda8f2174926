// AccessibleInterfaces: hands Qt's accessibility the interfaces of the
// controls that a screen reader would otherwise misread: the bevelled panels
// (a grouping, not a window-like frame), the drill input (the key to press
// as its text), and the main window's labels and plain widgets, which are
// not showing while a panel covers them. Installed once, by the first
// panel or drill input; every other control (buttons, line edits, menus,
// everything in a dialog) keeps Qt's own interface.
#pragma once

namespace widgets {

void installAccessibleInterfaces();

} // namespace widgets
