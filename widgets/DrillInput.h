// DrillInput: the drill's keystroke catcher, a SelectAllLineEdit whose text
// is upper-cased while it is typed (a and A both arrive as A; symbols arrive
// unchanged).
//
// It lies outside the visible client area, so its caret is never seen:
// while it has the focus the caret does not blink, and an idle drill wakes
// the program up not at all. (Qt keeps one blink time for the whole
// application and only the focused field blinks, so the input sets the time
// to 0 on focus-in and puts the desktop's time back on focus-out.)
#pragma once

#include "widgets/SelectAllLineEdit.h"

namespace widgets {

class DrillInput final : public SelectAllLineEdit {
    Q_OBJECT
public:
    explicit DrillInput(QWidget* parent = nullptr);
    ~DrillInput() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void restoreBlinking();

    int savedFlashTime_ = -1; // the desktop's blink time while ours is 0
};

} // namespace widgets
