// The arithmetic of a test run: the speed, the clock text, the judged
// character and the finishing message.
#include "typingtests/core/TestRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using typingtests::clockText;
using typingtests::isMismatch;
using typingtests::speedMessage;
using typingtests::speedPerMinute;

// One row of the speed table. The name becomes the last part of the generated test's name, so it
// has to be unique within the table and keep to letters, digits and underscores, or GoogleTest
// rejects it.
struct SpeedCase {
    const char* name;
    int total;
    // Zero is a legal input and is expected to count as one second, so 280 characters in 0 seconds
    // give 280 * 60 / 1 = 16800 and not a division by zero.
    int seconds;
    int speed;
};

class Speed : public testing::TestWithParam<SpeedCase> {};

TEST_P(Speed, IsCharactersPerMinuteTruncated) {
    const SpeedCase& c = GetParam();
    // The expected values pin the order of the arithmetic: 267 characters in 161 seconds are 16020
    // / 161 = 99.5, cut to 99. Dividing first in whole numbers would give 1 * 60 = 60.
    EXPECT_EQ(speedPerMinute(c.total, c.seconds), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Runs, Speed,
                         testing::Values(SpeedCase{"FullTestInTwoMinutesTwenty", 280, 140, 120},
                                         SpeedCase{"ExactlyOneMinute", 264, 60, 264},
                                         SpeedCase{"QuotientTruncated", 267, 161, 99}, // 99.5
                                         SpeedCase{"JustBelowOne", 1, 61, 0},          // 0.98
                                         SpeedCase{"UnderOneSecondCountsAsOne", 280, 0, 16800},
                                         SpeedCase{"OneSecond", 280, 1, 16800}, SpeedCase{"LongRun", 280, 3600, 4},
                                         SpeedCase{"NothingTyped", 0, 30, 0}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

struct ClockCase {
    // Whole hours drop out of the clock text: 3599 still reads 59:59, 3600 starts again at 0:0,
    // and 3661 leaves 61 seconds, shown as 1:1.
    int seconds;
    const char* text;
};

class Clock : public testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ShowsMinutesAndSecondsWithoutLeadingZeros) {
    EXPECT_EQ(clockText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Seconds, Clock,
                         testing::Values(ClockCase{0, "0:0"}, ClockCase{1, "0:1"}, ClockCase{9, "0:9"},
                                         ClockCase{10, "0:10"}, ClockCase{59, "0:59"}, ClockCase{60, "1:0"},
                                         ClockCase{65, "1:5"}, ClockCase{600, "10:0"}, ClockCase{3599, "59:59"},
                                         ClockCase{3600, "0:0"}, ClockCase{3661, "1:1"}),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                             // The seconds name the case because the clock text holds a colon,
                             // which a test name may not contain. Two rows with the same seconds
                             // would therefore clash.
                             return "At" + std::to_string(info.param.seconds);
                         });

struct JudgeCase {
    const char* name;
    // Wide characters let the table hold U+0141, whose low byte 0x41 equals 'A'; a comparison
    // narrowed to eight bits would wrongly accept it.
    const char16_t* typed;
    const char16_t* reference;
    // Counts the characters before the caret, so the judged index is caret - 1: with "xhe" and
    // caret 3, the 'e' at index 2 is held against the 'e' of "When". At 0 nothing is judged and
    // the result is false.
    int caret;
    bool mismatch;
};

class Judging : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judging, ComparesTheCharacterBeforeTheCaret) {
    const JudgeCase& c = GetParam();
    EXPECT_EQ(isMismatch(c.typed, c.reference, c.caret), c.mismatch);
}

INSTANTIATE_TEST_SUITE_P(Changes, Judging,
                         testing::Values(JudgeCase{"FirstCharacterRight", u"W", u"When", 1, false},
                                         JudgeCase{"FirstCharacterWrong", u"x", u"When", 1, true},
                                         JudgeCase{"CaretAtStartJudgesNothing", u"xxxx", u"When", 0, false},
                                         // Only the character before the caret counts, not the earlier mistakes.
                                         JudgeCase{"EarlierMistakeIgnored", u"xhe", u"When", 3, false},
                                         JudgeCase{"CaretInTheMiddle", u"Wxen", u"When", 2, true},
                                         JudgeCase{"CaretInTheMiddleRight", u"Whxx", u"When", 2, false},
                                         JudgeCase{"CaseMatters", u"w", u"When", 1, true},
                                         JudgeCase{"SpaceAgainstSpace", u"When ", u"When I", 5, false},
                                         JudgeCase{"LastCharacter", u"When", u"When", 4, false},
                                         // Beyond the reference (no test loaded yet) nothing matches.
                                         JudgeCase{"NoReferenceCharacter", u"a", u"", 1, true},
                                         // A non-ASCII character never matches, even one whose low byte would.
                                         JudgeCase{"WideCharacterIsNoMatch", u"\u0141", u"A", 1, true}),
                         [](const testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// The number appears as plain digits, without grouping even at 16800, and a speed of 0 still
// yields the whole sentence.
TEST(SpeedMessage, ReadsSpeedPerMinuteInCharacters) {
    EXPECT_EQ(speedMessage(120), "您的速度为每分钟：120字");
    EXPECT_EQ(speedMessage(0), "您的速度为每分钟：0字");
    EXPECT_EQ(speedMessage(16800), "您的速度为每分钟：16800字");
}

} // namespace
