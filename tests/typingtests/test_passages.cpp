// The eight test passages: their line lengths, their characters, and the two
// mixed-key tests character for character.
#include "typingtests/core/TestPassages.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace {

using typingtests::kTestPassages;

// One parameter of the suite below: a test's number and the exact length of each of its five
// lines, so a lost or added character shows up as a wrong count.
struct PassageCase {
    int test; // 1..8, as in the menu
    std::array<std::size_t, 5> lengths;
};

// Each TEST_P on this fixture runs once per PassageCase, so three tests over eight cases give 24
// runs.
class Passage : public testing::TestWithParam<PassageCase> {
protected:
    // The menu counts from 1 and the table from 0: test 8 reads index 7. A test number of 0 would
    // turn into a huge index, which at() refuses with an exception instead of reading outside the
    // table.
    const typingtests::TestPassage& passage() const {
        return kTestPassages.at(static_cast<std::size_t>(GetParam().test - 1));
    }
};

TEST_P(Passage, LinesHaveTheirLengths) {
    for (std::size_t line = 0; line < 5; ++line) {
        EXPECT_EQ(passage()[line].size(), GetParam().lengths[line]) << "line " << line + 1;
    }
}

TEST_P(Passage, HoldsOnlyPrintableAscii) {
    for (std::size_t line = 0; line < 5; ++line) {
        for (char c : passage()[line]) {
            // A byte of a UTF-8 character fails here whether char is signed (it is below ' ') or
            // unsigned (it is above '~'). The message prints the code as a number, since the
            // character itself may not be visible.
            EXPECT_TRUE(c >= ' ' && c <= '~') << "line " << line + 1 << " holds character " << int(c);
        }
    }
}

// The learner cannot see a space at either end of a row, so a row that began
// or ended with one would seem to wait for nothing.
TEST_P(Passage, NoLineStartsOrEndsWithASpace) {
    for (std::size_t line = 0; line < 5; ++line) {
        const std::string_view text = passage()[line];
        // front() and back() are undefined on an empty view, so an empty line has to end the test
        // here.
        ASSERT_FALSE(text.empty()) << "line " << line + 1;
        EXPECT_NE(text.front(), ' ') << "line " << line + 1 << " starts with a space";
        EXPECT_NE(text.back(), ' ') << "line " << line + 1 << " ends with a space";
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, Passage,
                         testing::Values(PassageCase{1, {56, 56, 56, 56, 56}}, PassageCase{2, {56, 56, 56, 56, 40}},
                                         PassageCase{3, {56, 56, 56, 56, 43}}, PassageCase{4, {56, 56, 56, 56, 52}},
                                         PassageCase{5, {56, 56, 56, 56, 46}}, PassageCase{6, {56, 56, 56, 56, 54}},
                                         PassageCase{7, {56, 56, 56, 56, 56}}, PassageCase{8, {56, 56, 56, 56, 56}}),
                         [](const testing::TestParamInfo<PassageCase>& info) {
                             // The suffix makes names such as
                             // Menu/Passage.LinesHaveTheirLengths/Test3. GoogleTest needs them
                             // unique, so no two cases may share a test number.
                             return "Test" + std::to_string(info.param.test);
                         });

TEST(MixedKeys, Test7IsAsGiven) {
    const std::array<std::string, 5> expected{
        "kdfiefhslk145667kjijfkk@%#*&@*&*#dkfkdjk[],.?<>!#@$&&fds",
        "98675hgff45{}3}:<>?df$%^&&*();[]{()+=3sdf32dsff3fdsf3rdf",
        std::string("asdfyuhtnlopuyttenbvcxm,.232365879%$#@!&*(^)?><:") + '"' + "{}+opuh",
        "hgytlkidnangedjeiwo23jil80j9053io$#%fh@46(*$sdkiejfiqwe;",
        "qwertyuiopasdfghjkl;zvbnm,./!@#$1234%^&*5678()90-={}:<>?",
    };
    for (std::size_t line = 0; line < 5; ++line) {
        EXPECT_EQ(kTestPassages[6][line], expected[line]) << "line " << line + 1;
    }
    // The 48 characters before the double quote fill indices 0 to 47, so it stands at 48; the
    // seven after it bring the line to 56.
    EXPECT_EQ(kTestPassages[6][2][48], '"');
}

TEST(MixedKeys, Test8IsAsGiven) {
    const std::array<std::string, 5> expected{
        "abcdefghijklmnopqrstuvwxyz1234567890,./;[]-=<>?:{}_+!@#$",
        "%^&*()qpwoeiruty5678123409876$#@!*&^%)(+?><{}_+:;.,&*($d",
        "zcvbhhllouekxienkfiauelsirhh47829jd80=-ljjeujdj[]jh34396",
        "1314520516892387dfkhgie$##@^;.,,m/due&*%($deasdkluipqdjh",
        "poiuytrewq0987654321dhjhg%^$#*(@_+{}:,.<>/#%&hfiekiw,kfg",
    };
    for (std::size_t line = 0; line < 5; ++line) {
        // Index 7 is test 8. The comparison covers length as well as content, so a missing last
        // character fails too.
        EXPECT_EQ(kTestPassages[7][line], expected[line]) << "line " << line + 1;
    }
}

// The prose tests are running text: letters, spaces and sentence marks only,
// and the five lines read on into each other without gaps or doubled spaces.
TEST(Prose, TestsOneToSixAreRunningText) {
    for (std::size_t t = 0; t < 6; ++t) {
        std::string text;
        // The lines are joined with nothing between them, so the checks below see the seams as
        // well as the insides of the lines.
        for (std::string_view line : kTestPassages[t]) {
            text += line;
        }
        EXPECT_EQ(text.find("  "), std::string::npos) << "test " << t + 1;
        // The cast matters: isupper and isalpha are undefined for a negative char other than EOF.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << "test " << t + 1;
        EXPECT_EQ(text.back(), '.') << "test " << t + 1;
        for (char c : text) {
            // Digits and double quotes fall outside this set, so a '7' or a '"' in a prose test
            // fails.
            const bool prose = std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '.' || c == ',' ||
                               c == '-' || c == '!' || c == '?' || c == '\'';
            EXPECT_TRUE(prose) << "test " << t + 1 << " holds '" << c << "'";
        }
    }
}

} // namespace
