// EditMenu: a line edit's context menu as Qt builds it (undo, redo, cut,
// copy, paste, delete, select all, with Qt's own captions and their
// shortcuts), for a paste whose text was fetched beforehand.
//
// QLineEdit::createStandardContextMenu reads the clipboard to enable its
// paste item, on the window's thread and without a bound that matters (an
// owner that does not answer held the window 15 s before the menu
// appeared). This one is given the text: its paste item is enabled where
// there is some, and inserts it, as Qt's paste does.
//
// Limits: no icons (the program sets no icon theme, so Qt's has none
// either) and no menu of Unicode control characters (Qt adds one only with
// right-to-left extensions).
#pragma once

#include <QString>

class QLineEdit;
class QMenu;

namespace lineedits {

// The menu for `edit`, owned by it; `clipboard` is the text to paste.
QMenu* editMenu(QLineEdit& edit, const QString& clipboard);

} // namespace lineedits
