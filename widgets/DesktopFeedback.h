// DesktopFeedback: the beep and message box of a real desktop session.
//
// The beep plays the sound theme's "bell" event through libcanberra. When
// that fails once (no sound server, no device) every later beep uses
// QApplication::beep() instead, so a silent machine does not pay for a failed
// attempt on every keystroke. The message box is MessageBox.
#pragma once

#include "widgets/Feedback.h"

struct ca_context;

namespace widgets {

class DesktopFeedback final : public Feedback {
public:
    DesktopFeedback();
    ~DesktopFeedback() override;
    DesktopFeedback(const DesktopFeedback&) = delete;
    DesktopFeedback& operator=(const DesktopFeedback&) = delete;

    void beep() override;
    void message(const QString& text) override;

private:
    ca_context* context_ = nullptr;
    bool canberraFailed_ = false;
};

} // namespace widgets
