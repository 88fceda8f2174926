// DesktopFeedback: the beep and message box of a real desktop session.
//
// The beep plays the sound theme's "bell" event through libcanberra (opened
// at the first beep, CanberraLibrary), on a worker thread (BellWorker): the
// sound server may hang (30 s with a stuck PulseAudio), and the window must
// keep answering. A beep whose sound has not started within 100 ms rings
// QApplication::beep() (the X bell) instead, and so does every later beep
// once a request has failed or hung:
// a silent or stuck machine does not pay for a failed attempt on every
// keystroke. A beep that comes while a request is out is answered by that
// request (a held wrong key repeats about 23 times a second); so at most one
// request is ever outstanding.
//
// The message box is MessageBox. A message waits for the beep before it (at
// most until that beep's 100 ms are up), so the sound always comes first.
//
// Tests may pass their own sound request, fallback bell and deadline.
#pragma once

#include "desktop/Feedback.h"
#include "desktop/core/BellWorker.h"

#include <QTimer>

#include <chrono>
#include <functional>

namespace desktop {

class DesktopFeedback final : public Feedback {
public:
    // How long a beep's sound may take to start before the fallback rings.
    static constexpr std::chrono::milliseconds kSoundDeadline{100};

    // The canberra bell, with QApplication::beep() as the fallback.
    DesktopFeedback();
    DesktopFeedback(BellWorker::Request sound, std::function<void()> fallbackBell,
                    std::chrono::milliseconds soundDeadline = kSoundDeadline);

    // The sound request of the default constructor: the theme's "bell"
    // through libcanberra, its context made on the worker thread at the
    // first beep.
    static BellWorker::Request canberraBell();
    // The fallback of the default constructor: QApplication::beep(), the
    // X bell; on Wayland, where it plays nothing, it says so once on
    // standard error.
    static std::function<void()> desktopBell();
    ~DesktopFeedback() override;
    DesktopFeedback(const DesktopFeedback&) = delete;
    DesktopFeedback& operator=(const DesktopFeedback&) = delete;

    void beep() override;
    void message(const QString& text) override;

    // True once a request has failed or hung: every beep is the fallback.
    bool usesFallback() const { return fallbackOnly_; }
    // True while a beep waits to hear whether its sound started.
    bool soundPending() const { return awaiting_; }

private:
    // Reads the outstanding request's outcome, if any, and rings the
    // fallback if it failed or `deadlineReached`.
    void settle(bool deadlineReached);
    void resolve(BellWorker::Outcome outcome, bool deadlineReached);

    std::function<void()> fallbackBell_;
    std::chrono::milliseconds soundDeadline_;
    bool fallbackOnly_ = false;
    bool awaiting_ = false; // a beep waits for its request's outcome
    std::chrono::steady_clock::time_point deadline_;
    // Fires at the deadline; also the receiver of the worker's news. Made
    // before the worker, so it outlives it.
    QTimer timer_;
    BellWorker worker_;
};

} // namespace desktop
