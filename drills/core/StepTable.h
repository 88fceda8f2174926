// StepTable: the 261 step entries, 100 to 360, that drive all eight drills.
//
// Each drill is a run of prompt entries followed by one jump entry that sends
// the step counter back to an earlier step of the same drill, so a drill
// loops forever and never runs into the next one. This header is data only;
// DrillStepper applies the entries.
#pragma once

#include <array>
#include <cstddef>

namespace drills {

// An entry is either a prompt or a jump, told apart by key alone. DrillStepper::SetStep shows the
// key of a prompt; on a jump it takes target as the new step and looks again. Advancing from 139
// reads {140, 0, 108}, then {108, 'S', 0}, and stops there with S shown.
struct StepEntry {
    // Repeats the row's position, 100 + index. stepEntry() does not read it; the compile-time
    // checks below do.
    int step;
    // A prompt's key needs a row in KeyRule.h. For a character without one, SetStep returns early:
    // the counter has moved, but the old prompts stay and nothing is lit.
    char key;   // the key to ask for; 0 on a jump entry
    // An absolute step number, not an offset or a row index: 108 means row 8.
    int target; // the step a jump entry sends the counter to; 0 on a prompt entry

    // Tests for the null character, not the digit: prompt(230, '0') holds character code 48 and
    // stays a prompt.
    constexpr bool isJump() const { return key == 0; }
};

// The range is inclusive at both ends. SetStep tests against these two bounds before it looks up
// an entry.
inline constexpr int kFirstStep = 100;
inline constexpr int kLastStep = 360;
// 360 - 100 + 1 = 261. SetStep also uses this as the limit on how many jumps it follows.
inline constexpr int kStepCount = kLastStep - kFirstStep + 1;

namespace detail {
constexpr StepEntry prompt(int step, char key) {
    return {step, key, 0};
}
// The zero key is what makes the entry a jump.
constexpr StepEntry jump(int step, int target) {
    return {step, 0, target};
}
} // namespace detail

// clang-format off
inline constexpr std::array<StepEntry, kStepCount> kStepTable = [] {
    using detail::prompt;
    using detail::jump;
    // A jump need not lead to the drill's first step. Drill 1 plays 100 to 107 once as an
    // introduction and then repeats 108 to 139, while drills 6 to 8 repeat from their first step.
    // Steps are numbered through all the drills, so inserting a row moves every later one: the
    // later step numbers and jump targets, kLastStep, the asserted counts below and the firstStep
    // values in DrillCatalogue.h must move with it.
    return std::array<StepEntry, kStepCount>{{
    // drill 1: steps 100-139, then back to 108
    prompt(100, 'A'),
    prompt(101, 'S'),
    prompt(102, 'D'),
    prompt(103, 'F'),
    prompt(104, 'J'),
    prompt(105, 'K'),
    prompt(106, 'L'),
    prompt(107, ';'),
    prompt(108, 'S'),
    prompt(109, 'F'),
    prompt(110, 'A'),
    prompt(111, 'K'),
    prompt(112, 'J'),
    prompt(113, 'L'),
    prompt(114, 'D'),
    prompt(115, ';'),
    prompt(116, 'J'),
    prompt(117, 'F'),
    prompt(118, 'K'),
    prompt(119, 'D'),
    prompt(120, 'A'),
    prompt(121, 'L'),
    prompt(122, 'S'),
    prompt(123, ';'),
    prompt(124, 'K'),
    prompt(125, 'S'),
    prompt(126, 'F'),
    prompt(127, 'J'),
    prompt(128, 'D'),
    prompt(129, 'L'),
    prompt(130, 'S'),
    prompt(131, 'J'),
    prompt(132, 'A'),
    prompt(133, ';'),
    prompt(134, 'K'),
    prompt(135, 'F'),
    prompt(136, 'L'),
    prompt(137, 'D'),
    prompt(138, 'J'),
    prompt(139, 'A'),
    jump(140, 108),
    // drill 2: steps 141-169, then back to 149
    prompt(141, 'Q'),
    prompt(142, 'W'),
    prompt(143, 'E'),
    prompt(144, 'R'),
    prompt(145, 'U'),
    prompt(146, 'I'),
    prompt(147, 'O'),
    prompt(148, 'P'),
    prompt(149, 'E'),
    prompt(150, 'Q'),
    prompt(151, 'U'),
    prompt(152, 'P'),
    prompt(153, 'W'),
    prompt(154, 'I'),
    prompt(155, 'R'),
    prompt(156, 'O'),
    prompt(157, 'Q'),
    prompt(158, 'P'),
    prompt(159, 'E'),
    prompt(160, 'U'),
    prompt(161, 'O'),
    prompt(162, 'W'),
    prompt(163, 'I'),
    prompt(164, 'R'),
    prompt(165, 'P'),
    prompt(166, 'U'),
    prompt(167, 'Q'),
    prompt(168, 'O'),
    prompt(169, 'R'),
    jump(170, 149),
    // drill 3: steps 171-199, then back to 179
    prompt(171, 'Z'),
    prompt(172, 'X'),
    prompt(173, 'C'),
    prompt(174, 'V'),
    prompt(175, 'M'),
    prompt(176, ','),
    prompt(177, '.'),
    prompt(178, '/'),
    prompt(179, 'C'),
    prompt(180, 'Z'),
    prompt(181, 'V'),
    prompt(182, ','),
    prompt(183, '/'),
    prompt(184, 'M'),
    prompt(185, '.'),
    prompt(186, 'X'),
    prompt(187, 'V'),
    prompt(188, 'M'),
    prompt(189, 'Z'),
    prompt(190, '/'),
    prompt(191, 'C'),
    prompt(192, '.'),
    prompt(193, 'X'),
    prompt(194, ','),
    prompt(195, '.'),
    prompt(196, 'Z'),
    prompt(197, 'M'),
    prompt(198, 'V'),
    prompt(199, '/'),
    jump(200, 179),
    // drill 4: steps 201-219, then back to 206
    prompt(201, 'T'),
    prompt(202, 'Y'),
    prompt(203, 'G'),
    prompt(204, 'H'),
    prompt(205, 'B'),
    prompt(206, 'N'),
    prompt(207, 'G'),
    prompt(208, 'Y'),
    prompt(209, 'N'),
    prompt(210, 'T'),
    prompt(211, 'B'),
    prompt(212, 'H'),
    prompt(213, 'T'),
    prompt(214, 'N'),
    prompt(215, 'G'),
    prompt(216, 'Y'),
    prompt(217, 'B'),
    prompt(218, 'H'),
    prompt(219, 'Y'),
    jump(220, 206),
    // drill 5: steps 221-259, then back to 230
    prompt(221, '1'),
    prompt(222, '2'),
    prompt(223, '3'),
    prompt(224, '4'),
    prompt(225, '5'),
    prompt(226, '6'),
    prompt(227, '7'),
    prompt(228, '8'),
    prompt(229, '9'),
    prompt(230, '0'),
    prompt(231, '3'),
    prompt(232, '1'),
    prompt(233, '4'),
    prompt(234, '1'),
    prompt(235, '5'),
    prompt(236, '9'),
    prompt(237, '2'),
    prompt(238, '6'),
    prompt(239, '0'),
    prompt(240, '7'),
    prompt(241, '2'),
    prompt(242, '8'),
    prompt(243, '6'),
    prompt(244, '4'),
    prompt(245, '0'),
    prompt(246, '5'),
    prompt(247, '9'),
    prompt(248, '3'),
    prompt(249, '6'),
    prompt(250, '7'),
    prompt(251, '2'),
    prompt(252, '8'),
    prompt(253, '3'),
    prompt(254, '9'),
    prompt(255, '0'),
    prompt(256, '5'),
    prompt(257, '1'),
    prompt(258, '6'),
    prompt(259, '2'),
    jump(260, 230),
    // drill 6: steps 261-279, then back to 261
    prompt(261, '-'),
    prompt(262, '='),
    prompt(263, '['),
    prompt(264, ']'),
    prompt(265, '\''),
    prompt(266, '='),
    prompt(267, ']'),
    prompt(268, '-'),
    prompt(269, '['),
    prompt(270, '\''),
    prompt(271, '-'),
    prompt(272, '\''),
    prompt(273, ']'),
    prompt(274, '['),
    prompt(275, '='),
    prompt(276, '\''),
    prompt(277, '-'),
    prompt(278, '['),
    prompt(279, ']'),
    jump(280, 261),
    // drill 7: steps 281-319, then back to 281
    prompt(281, '_'),
    prompt(282, '+'),
    prompt(283, '{'),
    prompt(284, '}'),
    prompt(285, ':'),
    prompt(286, '"'),
    prompt(287, '<'),
    prompt(288, '>'),
    prompt(289, '?'),
    prompt(290, '"'),
    prompt(291, '+'),
    prompt(292, '?'),
    prompt(293, ':'),
    prompt(294, '}'),
    prompt(295, '_'),
    prompt(296, '<'),
    prompt(297, '"'),
    prompt(298, '>'),
    prompt(299, '}'),
    prompt(300, '+'),
    prompt(301, '_'),
    prompt(302, '{'),
    prompt(303, '?'),
    prompt(304, '}'),
    prompt(305, ':'),
    prompt(306, '+'),
    prompt(307, '"'),
    prompt(308, '>'),
    prompt(309, '?'),
    prompt(310, '<'),
    prompt(311, ':'),
    prompt(312, '{'),
    prompt(313, ':'),
    prompt(314, '?'),
    prompt(315, '}'),
    prompt(316, '<'),
    prompt(317, '_'),
    prompt(318, '>'),
    prompt(319, '?'),
    jump(320, 281),
    // drill 8: steps 321-359, then back to 321
    prompt(321, '!'),
    prompt(322, '@'),
    prompt(323, '#'),
    prompt(324, '$'),
    prompt(325, '%'),
    prompt(326, '^'),
    prompt(327, '&'),
    prompt(328, '*'),
    prompt(329, '('),
    prompt(330, ')'),
    prompt(331, '#'),
    prompt(332, '!'),
    prompt(333, '$'),
    prompt(334, '!'),
    prompt(335, '%'),
    prompt(336, '('),
    prompt(337, '@'),
    prompt(338, '^'),
    prompt(339, ')'),
    prompt(340, '&'),
    prompt(341, '@'),
    prompt(342, '*'),
    prompt(343, '^'),
    prompt(344, '$'),
    prompt(345, ')'),
    prompt(346, '%'),
    prompt(347, '('),
    prompt(348, '#'),
    prompt(349, '^'),
    prompt(350, '&'),
    prompt(351, '@'),
    prompt(352, '*'),
    prompt(353, '#'),
    prompt(354, '('),
    prompt(355, ')'),
    prompt(356, '%'),
    prompt(357, '!'),
    prompt(358, '^'),
    prompt(359, '@'),
    jump(360, 321),
    }};
}();
// clang-format on

constexpr bool stepsAreContiguous() {
    // stepEntry() finds a row by arithmetic, so row 40 has to be step 140. A row left out fails
    // here too: the rows after it sit one place early, and the array's unfilled last row has step
    // 0.
    for (std::size_t i = 0; i < kStepTable.size(); ++i) {
        if (kStepTable[i].step != kFirstStep + static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}

// A prompt given key 0 by mistake would count as a jump and break the total asserted below.
constexpr int countJumps() {
    int jumps = 0;
    for (const StepEntry& e : kStepTable) {
        jumps += e.isJump() ? 1 : 0;
    }
    return jumps;
}

// Every jump points backwards onto a prompt entry, so Advance() never runs
// off the end of a drill.
constexpr bool jumpsPointBackToPrompts() {
    for (const StepEntry& e : kStepTable) {
        if (!e.isJump()) {
            continue;
        }
        // A jump to its own step would make SetStep circle until its hop limit. The lower bound
        // also protects the lookup below, where a target under 100 would give a negative index.
        if (e.target < kFirstStep || e.target >= e.step) {
            return false;
        }
        // Target 108 looks at row 8, which is the right row only because the steps are contiguous.
        // Landing on a prompt means SetStep follows one jump at most.
        if (kStepTable[static_cast<std::size_t>(e.target - kFirstStep)].isJump()) {
            return false;
        }
    }
    return true;
}

// The literal totals are a second record of the table's size, so a change to the rows has to be
// repeated here on purpose.
static_assert(kStepTable.size() == 261);
static_assert(stepsAreContiguous(), "row i must be step 100 + i");
static_assert(countJumps() == 8, "one jump entry per drill");
// 261 entries less 8 jumps.
static_assert(kStepCount - countJumps() == 253);
static_assert(jumpsPointBackToPrompts());
// Without a closing jump, Advance() could move the counter to 361, where SetStep shows no new
// prompt.
static_assert(kStepTable.back().isJump(), "the last drill ends in a jump");

// The caller must keep step within 100..360, as there is no range check: 141 gives row 41, but 99
// would turn -1 into a huge index. The reference points into the constant table and stays valid
// for the whole run.
constexpr const StepEntry& stepEntry(int step) {
    return kStepTable[static_cast<std::size_t>(step - kFirstStep)];
}

} // namespace drills
