// The step table, the key rule and the stepper, without any window.
#include "drills/core/DrillCatalogue.h"
#include "drills/core/DrillStepper.h"
#include "drills/core/KeyRule.h"
#include "drills/core/StepTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace drills;

namespace {

// The parentheses of the call keep the commas of a list within one macro argument; braces alone
// would let the preprocessor split it.
std::vector<int> ids(std::initializer_list<int> list) {
    return std::vector<int>(list);
}

} // namespace

// ---- the key rule ---------------------------------------------------------

struct KeyCase {
    const char* name;
    char key;
    char upper;
    char lower;
    // Number of the key's own highlight, from 1 to 45. Two characters on one key share it: ';' and
    // ':' are both 8.
    int highlight;
    // Highlight of the shift key to hold, or 0 for none. It is the one for the other hand: '!' to
    // '%' take the right shift, '^' and the rest the left.
    int shift;
};

class KeyRuleTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRuleTest, PromptsAndHighlights) {
    const KeyCase& c = GetParam();
    const std::optional<KeyPrompt> p = keyPrompt(c.key);
    // The lines below dereference the prompt, so an unknown key must end the test here.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->upper, c.upper);
    EXPECT_EQ(p->lower, c.lower);
    EXPECT_EQ(p->highlight, c.highlight);
    EXPECT_EQ(p->shift, c.shift);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyRuleTest, testing::Values(
    KeyCase{"letter_A", 'A', 'A', 'a', 1, 0},
    KeyCase{"small_a_is_A", 'a', 'A', 'a', 1, 0},
    KeyCase{"letter_N", 'N', 'N', 'n', 30, 0},
    KeyCase{"semicolon", ';', ';', ';', 8, 0},
    KeyCase{"apostrophe", '\'', '\'', '\'', 45, 0},
    KeyCase{"slash", '/', '/', '/', 24, 0},
    KeyCase{"digit_0", '0', '0', '0', 40, 0},
    KeyCase{"exclamation", '!', '!', '!', 31, kRightShift},
    KeyCase{"at", '@', '@', '@', 32, kRightShift},
    KeyCase{"hash", '#', '#', '#', 33, kRightShift},
    KeyCase{"dollar", '$', '$', '$', 34, kRightShift},
    KeyCase{"percent", '%', '%', '%', 35, kRightShift},
    KeyCase{"caret", '^', '^', '^', 36, kLeftShift},
    KeyCase{"ampersand", '&', '&', '&', 37, kLeftShift},
    KeyCase{"asterisk", '*', '*', '*', 38, kLeftShift},
    KeyCase{"left_paren", '(', '(', '(', 39, kLeftShift},
    KeyCase{"right_paren", ')', ')', ')', 40, kLeftShift},
    KeyCase{"underscore", '_', '_', '_', 41, kLeftShift},
    KeyCase{"plus", '+', '+', '+', 42, kLeftShift},
    KeyCase{"left_brace", '{', '{', '{', 43, kLeftShift},
    KeyCase{"right_brace", '}', '}', '}', 44, kLeftShift},
    KeyCase{"colon", ':', ':', ':', 8, kLeftShift},
    KeyCase{"double_quote", '"', '"', '"', 45, kLeftShift},
    KeyCase{"less_than", '<', '<', '<', 22, kLeftShift},
    KeyCase{"greater_than", '>', '>', '>', 23, kLeftShift},
    KeyCase{"question", '?', '?', '?', 24, kLeftShift}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(KeyRule, KeysNoDrillAsksForHaveNoPrompt) {
    // The NUL character too: a key table padded with empty rows would
    // answer it.
    for (char c : std::string("`~\\| \t\0", 7)) {
        // The length 7 given to std::string keeps the final NUL, where a plain literal would end
        // before it. The key is printed as a number because a tab or NUL would not be readable.
        EXPECT_FALSE(keyPrompt(c).has_value()) << "key " << int(c);
    }
}

// ---- the table ------------------------------------------------------------

TEST(StepTable, EveryPromptKeyHasAHighlight) {
    for (const StepEntry& e : kStepTable) {
        // A jump entry sends the stepper to another step and asks for no key, so the key rule does
        // not apply to it.
        if (e.isJump()) {
            continue;
        }
        const std::optional<KeyPrompt> p = keyPrompt(e.key);
        ASSERT_TRUE(p.has_value()) << "step " << e.step;
        EXPECT_GE(p->highlight, 1) << "step " << e.step;
        // The shift highlights, 46 and 47, lie above this range: no step asks for a shift key by
        // itself.
        EXPECT_LE(p->highlight, 45) << "step " << e.step;
    }
}

TEST(StepTable, EachDrillIsOneRunOfPromptsEndingInAJumpBackIntoItself) {
    for (std::size_t d = 0; d < kDrills.size(); ++d) {
        const int first = kDrills[d].firstStep;
        // A drill runs up to the step before the next drill's first, and the last drill up to
        // kLastStep. Drill 1 starts at 100 and drill 2 at 141, so step 140 is the jump that closes
        // drill 1.
        const int next = d + 1 < kDrills.size() ? kDrills[d + 1].firstStep : kLastStep + 1;
        const StepEntry& last = stepEntry(next - 1);
        ASSERT_TRUE(last.isJump()) << "drill " << d + 1;
        EXPECT_GE(last.target, first) << "drill " << d + 1;
        // The target must lie before the jump entry itself. As the loop below finds only prompts
        // there, a jump lands on a prompt in one hop and cannot lead to another jump.
        EXPECT_LT(last.target, next - 1) << "drill " << d + 1;
        for (int s = first; s < next - 1; ++s) {
            EXPECT_FALSE(stepEntry(s).isJump()) << "step " << s;
        }
    }
}

TEST(StepTable, EachDrillOpensWithItsKeysInKeyboardOrder) {
    struct Opening {
        int first;
        const char* keys;
    };
    const Opening openings[] = {{100, "ASDFJKL;"},   {141, "QWERUIOP"}, {171, "ZXCVM,./"},   {201, "TYGHBN"},
                                {221, "1234567890"}, {261, "-=[]'"},    {281, "_+{}:\"<>?"}, {321, "!@#$%^&*()"}};
    for (const Opening& o : openings) {
        const std::string keys(o.keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each character is expected at the first step plus its place in the string: '0' is
            // the tenth digit, so it belongs to step 221 + 9 = 230.
            EXPECT_EQ(stepEntry(o.first + static_cast<int>(i)).key, keys[i]) << "step " << o.first + i;
        }
    }
}

// ---- the stepper ------------------------------------------------------------

struct LoopCase {
    const char* name;
    int first;    // SetStep here
    int advances; // then Advance() this many times
    int step;     // expected counter
    char upper;
};

class StepperLoopTest : public testing::TestWithParam<LoopCase> {};

// From step 100, 39 advances reach 139. The 40th comes to the jump entry 140 and goes straight on
// to 108, so a jump costs no advance of its own.
TEST_P(StepperLoopTest, AdvanceFollowsTheTable) {
    const LoopCase& c = GetParam();
    DrillStepper stepper;
    stepper.SetStep(c.first);
    for (int i = 0; i < c.advances; ++i) {
        // Advance leaves the old highlights lit, so whoever drives the stepper clears them first.
        // The checks below look at the counter and the prompt alone.
        stepper.HideAllHighlights();
        stepper.Advance();
    }
    ASSERT_TRUE(stepper.CurrentStep().has_value());
    EXPECT_EQ(*stepper.CurrentStep(), c.step);
    EXPECT_EQ(stepper.upperPrompt(), std::string(1, c.upper));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Loops, StepperLoopTest, testing::Values(
    LoopCase{"drill1_start_is_A", 100, 0, 100, 'A'},
    LoopCase{"drill1_39_advances_reach_139_A", 100, 39, 139, 'A'},
    LoopCase{"drill1_40th_advance_jumps_to_108_S", 100, 40, 108, 'S'},
    LoopCase{"drill2_after_169_jumps_to_149_E", 169, 1, 149, 'E'},
    LoopCase{"drill3_after_199_jumps_to_179_C", 199, 1, 179, 'C'},
    LoopCase{"drill4_after_219_Y_shows_N_206", 219, 1, 206, 'N'},
    LoopCase{"drill4_then_G_207", 219, 2, 207, 'G'},
    LoopCase{"drill5_after_259_shows_0_230", 259, 1, 230, '0'},
    LoopCase{"drill5_then_3_231", 259, 2, 231, '3'},
    LoopCase{"drill6_after_279_shows_minus_261", 279, 1, 261, '-'},
    LoopCase{"drill7_after_319_shows_underscore_281", 319, 1, 281, '_'},
    LoopCase{"drill8_after_359_shows_exclamation_321", 359, 1, 321, '!'},
    LoopCase{"drill8_full_loop_returns", 321, 39, 321, '!'}),
    [](const testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });
// clang-format on

struct StepCase {
    const char* name;
    int step;
    const char* prompt; // upper and lower
    // The key's highlight first, then that of the shift if one is held. The vectors are compared
    // whole, so the order counts and nothing else may be lit.
    std::vector<int> lit;
};

class StepperStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepperStepTest, PromptAndHighlightSet) {
    const StepCase& c = GetParam();
    DrillStepper stepper;
    stepper.SetStep(c.step);
    EXPECT_EQ(stepper.upperPrompt(), c.prompt);
    // Only a letter has a different lower prompt: "S" gives "s", while ":" or "'" shows the same
    // character in both places.
    EXPECT_EQ(stepper.lowerPrompt(), std::string(c.prompt).size() == 1 && c.prompt[0] >= 'A' && c.prompt[0] <= 'Z'
                                         ? std::string(1, char(c.prompt[0] - 'A' + 'a'))
                                         : std::string(c.prompt));
    EXPECT_EQ(stepper.visibleHighlights(), c.lit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, StepperStepTest, testing::Values(
    StepCase{"s100_A", 100, "A", ids({1})},
    StepCase{"s285_colon", 285, ":", ids({8, 46})},
    StepCase{"s328_asterisk", 328, "*", ids({38, 46})},
    StepCase{"s342_asterisk", 342, "*", ids({38, 46})},
    StepCase{"s352_asterisk", 352, "*", ids({38, 46})},
    StepCase{"s321_exclamation", 321, "!", ids({31, 47})},
    StepCase{"s326_caret", 326, "^", ids({36, 46})},
    StepCase{"s265_apostrophe", 265, "'", ids({45})},
    StepCase{"s270_apostrophe", 270, "'", ids({45})},
    StepCase{"s272_apostrophe", 272, "'", ids({45})},
    StepCase{"s276_apostrophe", 276, "'", ids({45})},
    StepCase{"s327_ampersand", 327, "&", ids({37, 46})},
    StepCase{"s340_ampersand", 340, "&", ids({37, 46})},
    StepCase{"s350_ampersand", 350, "&", ids({37, 46})},
    StepCase{"s140_jump_shows_108", 140, "S", ids({2})}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(Stepper, JumpLeavesTheCounterOnTheTarget) {
    DrillStepper stepper;
    // SetStep follows a jump just as Advance does. The counter holds 206, not 220, so the next
    // advance goes on to 207.
    stepper.SetStep(220);
    EXPECT_EQ(stepper.CurrentStep(), 206);
    EXPECT_EQ(stepper.upperPrompt(), "N");
}

TEST(Stepper, ApplyingAStepNeverHidesTheLastOne) {
    DrillStepper stepper;
    stepper.SetStep(100);
    stepper.Advance();
    // Step 100 lights A as 1 and step 101 adds S as 2. Clearing is left to the caller, here
    // through HideAllHighlights.
    EXPECT_EQ(stepper.visibleHighlights(), ids({1, 2}));
    stepper.HideAllHighlights();
    EXPECT_TRUE(stepper.visibleHighlights().empty());
}

TEST(Stepper, AdvanceWithoutAValueDoesNothing) {
    DrillStepper stepper;
    // A new stepper has no step at all, and advancing does not start one: SetStep has to come
    // first.
    stepper.Advance();
    EXPECT_FALSE(stepper.CurrentStep().has_value());
    EXPECT_EQ(stepper.upperPrompt(), "");
    EXPECT_TRUE(stepper.visibleHighlights().empty());
}

TEST(Stepper, AStepOutsideTheTableKeepsTheValueAndShowsNothing) {
    DrillStepper stepper;
    stepper.SetStep(100);
    // Cleared beforehand, so that an empty set after the next call means step 99 lit nothing. The
    // prompt is not cleared, which is why the "A" of step 100 is still there.
    stepper.HideAllHighlights();
    stepper.SetStep(99);
    EXPECT_EQ(stepper.CurrentStep(), 99);
    EXPECT_EQ(stepper.upperPrompt(), "A");
    EXPECT_TRUE(stepper.visibleHighlights().empty());
    stepper.SetStep(361);
    // The counter goes on counting past the end of the table, from 361 to 362, without wrapping or
    // losing its value.
    stepper.Advance();
    EXPECT_EQ(stepper.CurrentStep(), 362);
}

TEST(Stepper, EveryDrillCyclesForeverInsideItsOwnSteps) {
    for (std::size_t d = 0; d < kDrills.size(); ++d) {
        const int first = kDrills[d].firstStep;
        const int end = d + 1 < kDrills.size() ? kDrills[d + 1].firstStep : kLastStep + 1;
        DrillStepper stepper;
        stepper.SetStep(first);
        // The first step is entered by SetStep and must be noted here, as a jump need not return
        // to it: drill 1 goes back to 108, so steps 100 to 107 come up once only.
        std::set<int> seen{first};
        // Far more advances than a drill has steps, so the jump back is taken many times over.
        for (int i = 0; i < 500; ++i) {
            stepper.HideAllHighlights();
            stepper.Advance();
            const int s = *stepper.CurrentStep();
            ASSERT_GE(s, first) << "drill " << d + 1;
            // The step at end - 1 is the jump entry; the counter must already have moved on to its
            // target whenever Advance returns.
            ASSERT_LT(s, end - 1) << "drill " << d + 1 << " stopped on its jump entry";
            const std::optional<KeyPrompt> p = keyPrompt(stepEntry(s).key);
            // The expected set is built from the key rule, key before shift, so this also ties the
            // stepper to keyPrompt for each step it visits.
            std::vector<int> expected{p->highlight};
            if (p->shift != 0) {
                expected.push_back(p->shift);
            }
            ASSERT_EQ(stepper.visibleHighlights(), expected) << "step " << s;
            seen.insert(s);
        }
        // Drill 1 has 141 - 1 - 100 = 40 prompts, steps 100 to 139. Since no step outside the
        // range got past the checks above, an equal count means that none was left out.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(end - 1 - first)) << "drill " << d + 1 << " visits every step";
    }
}
