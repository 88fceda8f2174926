// Qt's scale settings as the program takes them: the numbers it reads as
// factors, the settings it removes with a line, and the factor that makes
// the window fit a screen.
#include "desktop/core/ScaleSettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Zero can mark a refused row because zero itself is not accepted as a factor, so no row needs it
// as a real result.
TEST(ScaleSettings, AFactorIsAPositiveFiniteNumberInTheCLocale) {
    struct Row {
        const char* text;
        double value; // 0: refused
    };
    // Blanks around a number are accepted, but text after it is not: " 2 " gives 2 while "2x" is
    // refused. "1e400" is a well-formed number, yet too large for a double, so it counts as not
    // finite.
    const Row rows[] = {
        {"1", 1},   {"1.5", 1.5}, {" 2 ", 2}, {"1e1", 10}, {"100", 100}, {"0", 0},   {"-1", 0},    {"-0.5", 0},
        {"abc", 0}, {"", 0},      {"1,5", 0}, {"2x", 0},   {"inf", 0},   {"nan", 0}, {"1e400", 0}, {"0x", 0},
    };
    // A decimal comma in the learner's locale changes nothing.
    const char* hadLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Row& row : rows) {
        const auto factor = desktop::positiveFactor(row.text);
        if (row.value == 0) {
            EXPECT_FALSE(factor) << '"' << row.text << '"';
        } else {
            // This has to stop the test on an empty result, as the next line dereferences it.
            ASSERT_TRUE(factor) << '"' << row.text << '"';
            EXPECT_DOUBLE_EQ(*factor, row.value) << row.text;
        }
    }
    // setlocale returns null when the machine lacks the German locale; nothing was changed then,
    // and the rows were checked in the locale already set.
    if (hadLocale != nullptr) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

TEST(ScaleSettings, WhatQtCannotUseIsRemovedWithOneLineEach) {
    struct Row {
        const char* name;
        const char* value;
        bool kept;
    };
    // One bad entry condemns a whole list: "1;x" is removed although its first factor is fine. A
    // semicolon at the end is no empty entry, and policy names match in any case.
    const Row rows[] = {
        {"QT_SCALE_FACTOR", "2", true},
        {"QT_SCALE_FACTOR", "0", false},
        {"QT_SCALE_FACTOR", "-1", false},
        {"QT_SCREEN_SCALE_FACTORS", "1.5;2", true},
        {"QT_SCREEN_SCALE_FACTORS", "eDP-1=1.5;HDMI-1=2;", true},
        {"QT_SCREEN_SCALE_FACTORS", "eDP-1=0", false},
        {"QT_SCREEN_SCALE_FACTORS", "1;x", false},
        {"QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough", true},
        {"QT_SCALE_FACTOR_ROUNDING_POLICY", "roundpreferfloor", true},
        {"QT_SCALE_FACTOR_ROUNDING_POLICY", "sideways", false},
    };
    for (const Row& row : rows) {
        setenv(row.name, row.value, 1);
        const auto lines = desktop::checkScaleSettings();
        // Read again after the check, since a refused variable must be gone from the environment
        // and a kept one unchanged to the letter.
        const char* left = std::getenv(row.name);
        if (row.kept) {
            EXPECT_TRUE(lines.empty()) << row.name << "=" << row.value;
            EXPECT_STREQ(left, row.value);
        } else {
            ASSERT_EQ(lines.size(), 1U) << row.name << "=" << row.value;
            EXPECT_NE(lines[0].find(std::string(row.name) + "=" + row.value), std::string::npos) << lines[0];
            EXPECT_EQ(left, nullptr) << row.name;
        }
        // A kept value would otherwise still be set when a row for another variable runs its
        // check.
        unsetenv(row.name);
    }
}

TEST(ScaleSettings, AFactorTooLargeForTheScreenIsCappedToTheLargestThatFits) {
    struct Row {
        const char* name;
        double set, ratio;
        int screenWidth, screenHeight;
        double fit; // 0: fits already
    };
    const Row rows[] = {
        {"scale 1 on 1024x768", 1, 1, 1024, 768, 0},
        {"scale 2 on a 4K screen", 2, 2, 3840, 2160, 0},
        {"scale 100 on 1024x768", 100, 100, 1024, 768, 1.72},
        {"scale 3 on 1280x800 (height decides)", 3, 3, 1280, 800, 2.16},
        {"scale 2 times a screen of ratio 2", 2, 4, 1920, 1080, 1.46},
    };
    for (const Row& row : rows) {
        // The window is 592 by 369 before scaling, and ratio / set is what the screen contributes
        // by itself. In the last row that is 4 / 2 = 2; the height allows 1080 / 369 = 2.927 in
        // all, the width more, so the factor is 2.927 / 2, about 1.46.
        const auto fit = desktop::fittingScaleFactor(row.set, row.ratio, 592, 369, row.screenWidth, row.screenHeight);
        if (row.fit == 0) {
            EXPECT_FALSE(fit) << row.name;
        } else {
            ASSERT_TRUE(fit) << row.name;
            // The tolerance is tight enough to show rounding down: 1024 / 592 is 1.7297, which
            // would miss the expected 1.72.
            EXPECT_NEAR(*fit, row.fit, 0.005) << row.name;
            // What it gives fits.
            const double ratio = row.ratio * *fit / row.set;
            // In the last row the new ratio is 4 * 1.46 / 2 = 2.92, which makes the window 1077.48
            // high on a screen of 1080.
            EXPECT_LE(592 * ratio, row.screenWidth) << row.name;
            EXPECT_LE(369 * ratio, row.screenHeight) << row.name;
        }
    }
}

} // namespace
