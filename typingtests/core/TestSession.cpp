/*
 * Keeps the score of one typing run: row lengths, errors and two counters of seconds. A run begins
 * with start() or with the first change to a row, and ticks then advance the counters. finish()
 * needs the lengths and seconds that stop() zeroes, so it must come first.
 */
#include "typingtests/core/TestSession.h"

#include "typingtests/core/TestRun.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace typingtests {

void TestSession::resetCounters() {
    seconds_ = 0;
    clockSeconds_ = 0;
    // Start and Stop both empty the rows.
    rowLengths_.fill(0);
}

void TestSession::setClock(std::function<Clock::time_point()> now) {
    now_ = std::move(now);
}

void TestSession::beginRun() {
    running_ = true;
    runStarted_ = now_();
}

int TestSession::nextSecond(int counter) const {
    const auto elapsed = std::chrono::round<std::chrono::seconds>(now_() - runStarted_);
    return std::max(counter + 1, static_cast<int>(elapsed.count()));
}

void TestSession::start() {
    resetCounters();
    errors_ = 0;
    beginRun();
}

void TestSession::stop() {
    running_ = false;
    // errors_ keeps its value, so the count stays readable until the next run.
    resetCounters();
    clock_ = kClockAtRest;
}

int TestSession::finish() {
    running_ = false;
    const int total = std::accumulate(rowLengths_.begin(), rowLengths_.end(), 0);
    return speedPerMinute(total, seconds_);
}

void TestSession::tickSeconds() {
    seconds_ = nextSecond(seconds_);
}

void TestSession::tickClock() {
    clockSeconds_ = nextSecond(clockSeconds_);
    clock_ = clockText(clockSeconds_);
}

TestSession::RowOutcome TestSession::changeRow(int row, std::u16string_view typed, std::u16string_view reference,
                                               int caret) {
    if (row < 0 || row >= kRows) {
        return {};
    }
    // A keystroke with the timers off starts a run of its own; like Start,
    // it counts errors from nought rather than on from the last run.
    if (!running_) {
        errors_ = 0;
        beginRun();
    }
    rowLengths_[static_cast<std::size_t>(row)] = static_cast<int>(typed.size());
    if (isMismatch(typed, reference, caret)) {
        ++errors_;
    }
    // Length alone completes a row, mistakes included.
    if (typed.size() != reference.size()) {
        return {};
    }
    if (row + 1 < kRows) {
        return {Next::FocusNextRow};
    }
    return {Next::Finish};
}

} // namespace typingtests
