// sendStateChanged(): tells the accessibility bus that a state of a control
// changed, as Qt's own AT-SPI bridge tells it of the states it follows, for
// the states it never tells ("visible", "focusable") or tells of one widget
// only ("showing").
//
// The signal leaves on the bridge's own connection (Qt names it "a11y"), so
// that a reader takes it as the program's, with the control's object path
// as the bridge makes it from the interface's unique id. Without that
// connection (no reader, no accessibility bus) it does nothing.
#pragma once

class QAccessibleInterface;
class QString;

namespace accessibility {

void sendStateChanged(QAccessibleInterface* control, const QString& state, bool value);

} // namespace accessibility
