// tellCheckedChanged(): tells a screen reader that the check mark of a menu
// item (or another checkable control) changed. Qt sends nothing when a
// QAction's check mark changes, so a reader that keeps its own copy of the
// states (Orca) would still see the old mark; this sends Qt's own state
// change event for it, which Qt's AT-SPI bridge passes on as "checked".
//
// Does nothing where no reader has seen the item yet (it then reads the
// mark afresh) or no reader is there.
#pragma once

class QObject;

namespace accessibility {

void tellCheckedChanged(QObject* item);

} // namespace accessibility
