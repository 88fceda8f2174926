// EventFuzzer: drives the real main window with a long, seeded, random
// sequence of what a user can do (keys, shifted characters, editing keys,
// function keys, menu items, clicks, pastes, undo) and of timer ticks, and
// checks the invariants after every event.
//
// The sequence depends only on the seed and on the window's own state, so a
// seed and an event count reproduce a failure exactly. Ticks are delivered
// by calling the tick handlers; nothing waits for real time. Alternating
// moods keep it both deep (long stretches of mostly right keys, so drills
// loop and test runs finish) and wide (stretches of anything at all).
//
// It does not judge the pictures or the layout; it owns no widget.
#pragma once

#include "fuzz/ClearedRows.h"
#include "fuzz/FocusReturns.h"
#include "fuzz/FormControls.h"
#include "fuzz/FormState.h"
#include "fuzz/FuzzEvent.h"
#include "fuzz/Invariants.h"
#include "support/WindowDriver.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

class QAction;
class QWidget;
class QWindow;
class RecordingFeedback;

namespace app {
class TForm1;
}

namespace fuzz {

class EventFuzzer {
public:
    static constexpr std::size_t kHistory = 20;

    EventFuzzer(app::TForm1& form, RecordingFeedback& feedback, std::uint32_t seed);

    // Runs up to `count` events; stops at the first broken invariant.
    // Returns true when all held.
    bool run(long count);

    // Delivers one event to the window, as run() does, through the window
    // driver; a replayed finding sends its events through here too. It runs
    // the event loop only where the event itself does.
    void deliver(FuzzEvent& event);

    // Runs `probe` after every `every`th event, in the state the events have
    // brought the window to; what it finds broken fails the run like a
    // broken invariant.
    using Probe = std::function<void(Faults&)>;
    void probeEvery(long every, Probe probe) {
        probeEvery_ = every;
        probe_ = std::move(probe);
    }

    // Prints a line of state after every event from `first` on (to follow a
    // replayed failure).
    void traceFrom(long first) { traceFrom_ = first; }

    // After a failure: the seed, the failing event and the ones before it.
    const std::string& report() const { return report_; }
    long eventsRun() const { return index_; }
    // How deep the run went: finished test runs, drill loops, restarted
    // sheets and the like, one line, so a change that stops the fuzzer from
    // reaching them shows in the output.
    std::string coverage() const;

private:
    enum class Mood { Typing, Anything };

    FuzzEvent chooseEvent(const FormState& state);
    FuzzEvent chooseType(const FormState& state);
    FuzzEvent chooseKey();
    FuzzEvent chooseMenu(const FormState& state);
    FuzzEvent chooseActivity(const FormState& state);
    FuzzEvent chooseClick(const FormState& state);
    FuzzEvent choosePaste(const FormState& state);
    QString randomText(const FormState& state);
    // The character that is right where the focus is, if there is one.
    std::optional<char> rightCharacter(const FormState& state) const;

    // deliver(), and now and then the event loop, as between a user's keys.
    void apply(FuzzEvent& event);
    void fail(const FuzzEvent& event, const Faults& faults);

    int uniform(int low, int high);
    bool chance(double p);

    app::TForm1& form_;
    RecordingFeedback& feedback_;
    WindowDriver driver_;
    FormControls controls_;
    std::uint32_t seed_;
    std::mt19937 rng_;
    Mood mood_ = Mood::Anything;
    long index_ = 0;
    long traceFrom_ = -1;
    long probeEvery_ = 0;
    Probe probe_;
    std::deque<std::string> history_;
    std::unique_ptr<QWidget> other_; // the other program's window, for SwitchAway

    struct Coverage {
        long finishedRuns = 0;
        long startedByStart = 0;
        long startedByKeystroke = 0;
        long drillAdvances = 0;
        long drillLoops = 0; // advances that followed a jump entry back
        long sheetRestarts = 0;
        long sheetRowsFilled = 0;
        long menuBarEpisodes = 0;
        long closes = 0;
        int longestClock = 0;
    } coverage_;
    void tally(const FormState& before, const FuzzEvent& event, const FormState& after);
    std::string report_;
    ClearedRows cleared_;
    FocusReturns returns_;
};

} // namespace fuzz
