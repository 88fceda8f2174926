// The rules of a typing-test run, without a window: what Start, Stop, the
// two ticks and each change of a typing row do to the seconds counter, the
// clock, the error count and the running flag, and what a row change leads
// to. Each case is a short run written as a list of events.
#include "typingtests/core/TestSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using typingtests::TestSession;
using Next = TestSession::Next;

// One event of a run. A change names the row (1..5), its text after the
// change, the caret and the reference line; the caret defaults to the end.
struct Event {
    enum class Kind { Start, Stop, Finish, TickSeconds, TickClock, Change } kind;
    int row = 0;
    std::u16string typed;
    std::u16string reference;
    int caret = -1;
    int times = 1;
};

Event start() {
    return {Event::Kind::Start, 0, {}, {}, -1, 1};
}
Event stop() {
    return {Event::Kind::Stop, 0, {}, {}, -1, 1};
}
Event finish() {
    return {Event::Kind::Finish, 0, {}, {}, -1, 1};
}
Event seconds(int times = 1) {
    return {Event::Kind::TickSeconds, 0, {}, {}, -1, times};
}
Event clock(int times = 1) {
    return {Event::Kind::TickClock, 0, {}, {}, -1, times};
}
Event change(int row, std::u16string typed, std::u16string reference, int caret = -1) {
    return {Event::Kind::Change, row, std::move(typed), std::move(reference), caret};
}

struct Expected {
    int seconds;
    int clockSeconds;
    const char* clock;
    int errors;
    bool running;
    Next next = Next::Stay; // what the last change answered
    int speed = 0;          // with Next::Finish, or what the last finish() gave
};

struct RunCase {
    const char* name;
    std::vector<Event> events;
    Expected expected;
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

struct Result {
    Next next = Next::Stay;
    int speed = 0;
};

Result play(TestSession& session, const std::vector<Event>& events) {
    Result result;
    for (const Event& e : events) {
        for (int i = 0; i < e.times; ++i) {
            switch (e.kind) {
            case Event::Kind::Start:
                session.start();
                break;
            case Event::Kind::Stop:
                session.stop();
                break;
            case Event::Kind::Finish:
                result.speed = session.finish();
                break;
            case Event::Kind::TickSeconds:
                session.tickSeconds();
                break;
            case Event::Kind::TickClock:
                session.tickClock();
                break;
            case Event::Kind::Change: {
                const int caret = e.caret < 0 ? static_cast<int>(e.typed.size()) : e.caret;
                const TestSession::RowOutcome outcome = session.changeRow(e.row - 1, e.typed, e.reference, caret);
                result.next = outcome.next;
                if (outcome.next == Next::Finish) {
                    result.speed = session.finish(); // as the view does on it
                }
                break;
            }
            }
        }
    }
    return result;
}

// Rows of a passage of five short lines, to keep the cases readable.
const std::u16string kLine = u"When";

std::vector<Event> fourRowsTyped() {
    return {change(1, kLine, kLine), change(2, kLine, kLine), change(3, kLine, kLine), change(4, kLine, kLine)};
}

std::vector<Event> concat(std::vector<Event> a, const std::vector<Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<RunCase> runCases() {
    return {
        {"AtRest", {}, {0, 0, "00:00", 0, false}},
        {"StartRunsWithEverythingAtNought", {seconds(3), start()}, {0, 0, "00:00", 0, true}},
        {"TicksCountWhileRunning", {start(), seconds(2), clock(3)}, {2, 3, "0:3", 0, true}},
        {"ClockShowsMinutesWithoutLeadingZeros", {start(), clock(65)}, {0, 65, "1:5", 0, true}},
        {"StartLeavesTheClockTextUntilTheNextTick", {start(), clock(7), start()}, {0, 0, "0:7", 0, true}},
        {"StopPutsTheClockAtRest", {start(), seconds(4), clock(4), stop()}, {0, 0, "00:00", 0, false}},
        {"RightCharacterCountsNothing", {start(), change(1, u"W", kLine)}, {0, 0, "00:00", 0, true}},
        {"WrongCharacterCountsOne", {start(), change(1, u"x", kLine)}, {0, 0, "00:00", 1, true}},
        {"EveryWrongKeystrokeCounts",
         {start(), change(1, u"x", kLine), change(1, u"xh", kLine), change(1, u"xhz", kLine)},
         {0, 0, "00:00", 2, true}},
        {"CaretAtTheStartJudgesNothing", {start(), change(1, u"xhe", kLine, 0)}, {0, 0, "00:00", 0, true}},
        {"CharacterBeforeTheCaretIsJudged", {start(), change(1, u"Wxe", kLine, 2)}, {0, 0, "00:00", 1, true}},
        {"StopKeepsTheErrorCount", {start(), change(1, u"x", kLine), stop()}, {0, 0, "00:00", 1, false}},
        {"StartResetsTheErrorCount", {start(), change(1, u"x", kLine), stop(), start()}, {0, 0, "00:00", 0, true}},
        {"FirstKeystrokeStartsARunWithAFreshCount",
         {start(), change(1, u"x", kLine), stop(), change(1, u"W", kLine)},
         {0, 0, "00:00", 0, true}},
        {"FirstKeystrokeOfAFreshRunMayItselfBeAnError",
         {start(), change(1, u"x", kLine), change(1, u"xx", kLine), stop(), change(1, u"z", kLine)},
         {0, 0, "00:00", 1, true}},
        {"KeystrokeDuringARunCountsOn",
         {change(1, u"x", kLine), seconds(), change(1, u"xx", kLine)},
         {1, 0, "00:00", 2, true}},
        {"UnfinishedRowStays", {start(), change(2, u"Whe", kLine)}, {0, 0, "00:00", 0, true, Next::Stay}},
        {"FullRowMovesOn", {start(), change(1, kLine, kLine)}, {0, 0, "00:00", 0, true, Next::FocusNextRow}},
        {"FullFourthRowMovesOn", concat({start()}, fourRowsTyped()), {0, 0, "00:00", 0, true, Next::FocusNextRow}},
        {"FullRowWithMistakesMovesOn",
         {start(), change(3, u"Whxn", kLine)},
         {0, 0, "00:00", 0, true, Next::FocusNextRow}},
        // 20 characters in 10 seconds: 120 a minute. Finishing stops the run
        // but keeps the counters for the message; Stop clears them.
        {"FullLastRowFinishes",
         concat(concat({start(), seconds(10), clock(10)}, fourRowsTyped()), {change(5, kLine, kLine)}),
         {10, 10, "0:10", 0, false, Next::Finish, 120}},
        {"FinishingWithinTheFirstSecondCountsOneSecond",
         concat(concat({start()}, fourRowsTyped()), {change(5, kLine, kLine)}),
         {0, 0, "00:00", 0, false, Next::Finish, 1200}},
        {"SpeedCountsTheRowsAsTheyAreNow",
         {start(), seconds(6), change(1, kLine, kLine), change(1, u"Wh", kLine, 2), change(2, u"Whe", kLine), finish()},
         {6, 0, "00:00", 0, false, Next::Stay, 50}},
        {"StartEmptiesTheRows",
         {start(), change(1, kLine, kLine), start(), seconds(60), change(2, u"W", kLine), finish()},
         {60, 0, "00:00", 0, false, Next::Stay, 1}},
        {"StopEmptiesTheRows",
         {start(), change(1, kLine, kLine), stop(), change(2, u"W", kLine), seconds(60), finish()},
         {60, 0, "00:00", 0, false, Next::Stay, 1}},
        {"FinishAskedTwiceGivesTheSameSpeed",
         {start(), seconds(2), change(1, u"When", u"When I"), finish(), finish()},
         {2, 0, "00:00", 0, false, Next::Stay, 120}},
    };
}

class Run : public testing::TestWithParam<RunCase> {};

TEST_P(Run, EndsAsExpected) {
    const RunCase& c = GetParam();
    TestSession session;
    const Result result = play(session, c.events);
    EXPECT_EQ(session.seconds(), c.expected.seconds) << "seconds counter";
    EXPECT_EQ(session.clockSeconds(), c.expected.clockSeconds) << "clock seconds";
    EXPECT_EQ(session.clock(), c.expected.clock) << "clock text";
    EXPECT_EQ(session.errors(), c.expected.errors) << "error count";
    EXPECT_EQ(session.running(), c.expected.running) << "running";
    EXPECT_EQ(result.next, c.expected.next) << "what the last change answered";
    EXPECT_EQ(result.speed, c.expected.speed) << "speed";
}

INSTANTIATE_TEST_SUITE_P(Runs, Run, testing::ValuesIn(runCases()),
                         [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Test 1 typed right in 140 seconds: five lines of 56 characters, 120 a
// minute; each full line but the last moves the focus on.
TEST(RunOfAPassage, TypedRightReportsItsSpeedAndCountsNoError) {
    TestSession session;
    session.start();
    for (int s = 0; s < 140; ++s) {
        session.tickSeconds();
    }
    const auto& passage = typingtests::kTestPassages[0];
    for (int row = 0; row < TestSession::kRows; ++row) {
        const std::string_view line = passage[static_cast<std::size_t>(row)];
        const std::u16string reference(line.begin(), line.end());
        TestSession::RowOutcome outcome;
        for (std::size_t n = 1; n <= reference.size(); ++n) {
            outcome =
                session.changeRow(row, std::u16string_view(reference).substr(0, n), reference, static_cast<int>(n));
            if (n < reference.size()) {
                ASSERT_EQ(outcome.next, Next::Stay) << "row " << row + 1 << " at " << n;
            }
        }
        EXPECT_EQ(outcome.next, row + 1 < TestSession::kRows ? Next::FocusNextRow : Next::Finish) << "row " << row + 1;
        if (outcome.next == Next::Finish) {
            EXPECT_EQ(session.finish(), 120);
        }
    }
    EXPECT_EQ(session.errors(), 0);
    EXPECT_FALSE(session.running());
}

} // namespace

// A stall of the program (a stopped X server, a frozen clipboard) swallows
// timer ticks; the next tick catches the counters up with the time since
// the run started, and the speed stays true. Times are in milliseconds
// after the run began, on a clock of the test's own.
TEST(RunThroughAStall, EachTickCatchesUpWithTheTimeSinceTheStart) {
    struct Case {
        const char* name;
        bool startedByKeystroke;
        std::vector<int> tickTimes;
        int seconds;
        std::string clock;
    };
    const Case cases[] = {
        {"ticks on time", false, {1000, 2000, 3000}, 3, "0:3"},
        {"ticks a little early, as coarse timers fire", false, {960, 1950, 2970}, 3, "0:3"},
        {"a 5 s stall after the third tick", false, {1000, 2000, 3000, 9020}, 9, "0:9"},
        {"two stalls", false, {1000, 7000, 8000, 14000}, 14, "0:14"},
        {"a run started by a keystroke", true, {1000, 6600}, 7, "0:7"},
        {"ticks faster than time, as a test delivers them", false, {0, 0, 0, 0}, 4, "0:4"},
    };
    for (const Case& c : cases) {
        auto now = TestSession::Clock::time_point{} + std::chrono::hours(1);
        const auto began = now;
        TestSession session;
        session.setClock([&now] { return now; });
        if (c.startedByKeystroke) {
            session.changeRow(0, u"W", u"When", 1);
        } else {
            session.start();
        }
        for (const int at : c.tickTimes) {
            now = began + std::chrono::milliseconds(at);
            session.tickSeconds();
            session.tickClock();
        }
        EXPECT_EQ(session.seconds(), c.seconds) << c.name;
        EXPECT_EQ(session.clock(), c.clock) << c.name;
    }
}

TEST(RunThroughAStall, ReportsTheSpeedOfTheRealTime) {
    // 280 characters in 10 real seconds, 5 of them a stall that swallowed
    // the ticks: 1680 a minute, not 3360.
    auto now = TestSession::Clock::time_point{} + std::chrono::hours(1);
    const auto began = now;
    TestSession session;
    session.setClock([&now] { return now; });
    session.start();
    for (const int at : {1000, 2000, 3000, 4000, 5000, 10000}) {
        now = began + std::chrono::milliseconds(at);
        session.tickSeconds();
    }
    const std::u16string line(56, u'a');
    TestSession::RowOutcome outcome;
    for (int row = 0; row < TestSession::kRows; ++row) {
        outcome = session.changeRow(row, line, line, 56);
    }
    EXPECT_EQ(outcome.next, Next::Finish);
    EXPECT_EQ(session.finish(), 1680);
}
