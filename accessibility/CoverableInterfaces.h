// installCoverableInterfaces(): hands Qt's accessibility the interfaces of
// the main window's labels, buttons and plain widgets (the client area, the
// keyboard picture), which are not showing and offer no action while a
// panel covers them (CoverableAccessible, LabelAccessible,
// ButtonAccessible). A dialog's keep Qt's own. The
// controls of the features register their own interfaces
// (registerInterface); every other control keeps Qt's.
//
// Qt keeps the first interface it made for a control, so the window
// installs this before it creates its controls; installing again does
// nothing.
#pragma once

namespace accessibility {

void installCoverableInterfaces();

} // namespace accessibility
