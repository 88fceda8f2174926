// TestRun: the arithmetic of a test run, free of any window: which typed
// character a change is judged by, the speed in characters per minute, the
// text of the clock and of the finishing message.
//
// It holds no state; TestSession keeps the counters of a run and asks these
// functions for the results.
#pragma once

#include <string>
#include <string_view>

namespace typingtests {

// Judges a typing row after a change: with the caret after `caret`
// characters, the character just before it is compared with the reference
// character at the same position. A caret at the start judges nothing; a
// character where the reference has none is a mismatch.
bool isMismatch(std::u16string_view typed, std::u16string_view reference, int caret);

// Characters per minute, truncated. A run shorter than one second counts as
// one second, so finishing within the first second reports total x 60.
int speedPerMinute(int totalCharacters, int seconds);

// The clock as "minutes:seconds" without leading zeros ("0:59", "1:0"); the
// minutes wrap after an hour ("0:0" at 3600 seconds).
std::string clockText(int clockSeconds);

// "您的速度为每分钟：<speed>字" in UTF-8.
std::string speedMessage(int speed);

} // namespace typingtests
