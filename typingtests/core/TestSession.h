// TestSession: the state and the rules of one typing-test run, free of any
// window: the seconds counter (for the speed), the clock's own seconds and
// what the clock shows, the error count, whether the run is going (its two
// timers enabled), and how long each typing row is.
//
// The test view routes every event to it (Start, Stop, the two ticks, each
// change the user makes to a row) and shows what it holds; it answers what
// follows a row change: stay, move the focus to the next row, or finish
// (the view then calls finish(), which gives the run's one speed). It never reaches for a widget and knows nothing of
// focus or timers beyond the running flag the view mirrors in them.
//
// Each tick adds one second, as the timers' rule says, but no tick leaves a
// counter behind the time since the run started (a monotonic clock): the
// ticks that a stall of the program swallows (its timers merge them) are
// caught up at the next one, so the speed stays true.
#pragma once

#include "typingtests/core/TestPassages.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace typingtests {

class TestSession {
public:
    static constexpr int kRows = kLinesPerTest;
    // What the clock shows at rest, before the first tick of a run.
    static constexpr std::string_view kClockAtRest = "00:00";

    enum class Next {
        Stay,         // the row is not full yet
        FocusNextRow, // a full row 1..4: the next row takes the focus
        Finish,       // a full last row: the run is over; finish() ends it and says how fast
    };
    struct RowOutcome {
        Next next = Next::Stay;
    };

    // Start: counters, errors and clock seconds at nought, running. The
    // clock keeps showing its last text until the next tick.
    void start();
    // Stop: not running, counters at nought, the clock at rest. The error
    // count stays until the next run.
    void stop();
    // Finish: not running; the speed over the rows' characters so far. The
    // counters keep their values until stop().
    int finish();

    void tickSeconds(); // Timer1
    void tickClock();   // Timer2

    // Where the time since the run started comes from: the steady clock,
    // unless a test hands in its own.
    using Clock = std::chrono::steady_clock;
    void setClock(std::function<Clock::time_point()> now);

    // The user changed typing row `row` (0..4) to `typed`, with the caret
    // after `caret` characters. A change while not running starts a run of
    // its own with a fresh error count; the character before the caret is
    // judged against `reference`; a row as long as its reference is full.
    RowOutcome changeRow(int row, std::u16string_view typed, std::u16string_view reference, int caret);

    int seconds() const { return seconds_; }
    int clockSeconds() const { return clockSeconds_; }
    const std::string& clock() const { return clock_; }
    int errors() const { return errors_; }
    bool running() const { return running_; }

private:
    void resetCounters();
    void beginRun();
    // One second more than `counter`, or the whole seconds since the run
    // started, whichever is more.
    int nextSecond(int counter) const;

    int seconds_ = 0;
    int clockSeconds_ = 0;
    std::string clock_{kClockAtRest};
    int errors_ = 0;
    bool running_ = false;
    std::array<int, kRows> rowLengths_{};
    std::function<Clock::time_point()> now_ = &Clock::now;
    Clock::time_point runStarted_{};
};

} // namespace typingtests
