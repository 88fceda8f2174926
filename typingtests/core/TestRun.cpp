/*
 * Stateless integer and text helpers that turn caret positions, character totals and seconds into
 * a run's verdicts and strings.
 */
#include "typingtests/core/TestRun.h"

#include <algorithm>
#include <cstddef>

namespace typingtests {

bool isMismatch(std::u16string_view typed, std::u16string_view reference, int caret) {
    if (caret <= 0 || static_cast<std::size_t>(caret) > typed.size()) {
        return false;
    }
    // Typed "cat" against "car" with caret 3 gives index 2, and t differs from r.
    const auto index = static_cast<std::size_t>(caret - 1);
    return index >= reference.size() || typed[index] != reference[index];
}

int speedPerMinute(int totalCharacters, int seconds) {
    // Multiplying first keeps precision: 100 characters in 40 seconds give 6000 / 40 = 150.
    return totalCharacters * 60 / std::max(seconds, 1);
}

std::string clockText(int clockSeconds) {
    const int minutes = (clockSeconds / 60) % 60;
    const int seconds = clockSeconds % 60;
    return std::to_string(minutes) + ":" + std::to_string(seconds);
}

std::string speedMessage(int speed) {
    return "您的速度为每分钟：" + std::to_string(speed) + "字";
}

} // namespace typingtests
