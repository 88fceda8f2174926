// AccessibleInterfaces: hands Qt's accessibility the interfaces of the
// controls that a screen reader would otherwise misread: the bevelled panels
// (a grouping, not a window-like frame) and the drill input (the key to
// press as its text). Installed once, by the first such control; every
// other control keeps Qt's own interface.
#pragma once

namespace widgets {

void installAccessibleInterfaces();

} // namespace widgets
