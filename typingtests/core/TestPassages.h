// TestPassages: the eight passages of the test menu, five reference lines
// each.
//
// Tests 1 to 6 are prose, cut after every 56 characters wherever that falls
// (a word may run on into the next line with no hyphen); the words are chosen
// so that no cut falls beside a space, because a line that begins or ends
// with a space would wait for a character the learner cannot see. Tests 7 and
// 8 are mixed keys. Every line is printable ASCII with no
// line break, because the learner types it exactly as stored. This header is
// data only; TestView loads a passage into its rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace typingtests {

inline constexpr int kTestCount = 8;
inline constexpr int kLinesPerTest = 5;
inline constexpr std::size_t kFullLine = 56;

using TestPassage = std::array<std::string_view, kLinesPerTest>;

// clang-format off
inline constexpr std::array<TestPassage, kTestCount> kTestPassages{{
    // test 1: the paper route, how it began
    {{
        "When I was eleven,my father said I was old enough to ear",
        "n my own money.The next week I took over a paper route f",
        "rom a boy on our street who was moving away.Every mornin",
        "g at half past five my alarm clock rang.I pulled on my j",
        "eans,ate some bread and went out into the cold darkness.",
    }},
    // test 2: the paper route, the bundles
    {{
        "A van dropped two bundles of papers there for me.I cut t",
        "he strings,folded each paper in three and packed them in",
        "to the canvas bag on my bike.There were seventy houses o",
        "n my list.At first my route took me more than an hour,bu",
        "t soon I knew each gate and dog by name.",
    }},
    // test 3: the paper route, the customers
    {{
        "Mrs.Baker at number nine liked her paper inside the scre",
        "en door,so it would stay dry.Old Mr.Grant wanted it on t",
        "he top step and nowhere else.If it landed in the bushes,",
        "he called the office to complain and I lost part of my p",
        "ay for the week.Others did not care at all.",
    }},
    // test 4: the paper route in winter
    {{
        "The worst days came in winter.Snow covered the road,my f",
        "ingers went numb inside my gloves and the bike slid at e",
        "very corner.Some mornings I walked the whole route pushi",
        "ng the bike beside me through the deep snow.When I got h",
        "ome my mother had a cup of hot cocoa waiting for me.",
    }},
    // test 5: saving energy
    {{
        "Saving energy is easy, if everyone helps a little.Turn o",
        "ff the lights as you leave a room,and unplug chargers yo",
        "u are not using.Walk or ride a bike for short trips inst",
        "ead of going by car.Keep windows closed in winter to hol",
        "d the heat in,and wear a warm sweater at home.",
    }},
    // test 6: the paper route, collecting and looking back
    {{
        "On Friday I went from door to door to collect the money.",
        "Most people paid on time,and some gave me a tip at Chris",
        "tmas.By the end of the year I'd saved enough to buy a ne",
        "w bike with gears.I still remember those frozen streets,",
        "the thump of papers on the steps and the smell of ink.",
    }},
    // test 7: mixed keys
    {{
        "kdfiefhslk145667kjijfkk@%#*&@*&*#dkfkdjk[],.?<>!#@$&&fds",
        "98675hgff45{}3}:<>?df$%^&&*();[]{()+=3sdf32dsff3fdsf3rdf",
        "asdfyuhtnlopuyttenbvcxm,.232365879%$#@!&*(^)?><:\"{}+opuh",
        "hgytlkidnangedjeiwo23jil80j9053io$#%fh@46(*$sdkiejfiqwe;",
        "qwertyuiopasdfghjkl;zvbnm,./!@#$1234%^&*5678()90-={}:<>?",
    }},
    // test 8: mixed keys
    {{
        "abcdefghijklmnopqrstuvwxyz1234567890,./;[]-=<>?:{}_+!@#$",
        "%^&*()qpwoeiruty5678123409876$#@!*&^%)(+?><{}_+:;.,&*($d",
        "zcvbhhllouekxienkfiauelsirhh47829jd80=-ljjeujdj[]jh34396",
        "1314520516892387dfkhgie$##@^;.,,m/due&*%($deasdkluipqdjh",
        "poiuytrewq0987654321dhjhg%^$#*(@_+{}:,.<>/#%&hfiekiw,kfg",
    }},
}};

// The length of each test's last line; lines 1 to 4 are always full.
inline constexpr std::array<std::size_t, kTestCount> kLastLineLengths{56, 40, 43, 52, 46, 54, 56, 56};
// clang-format on

constexpr bool linesHaveTheirLengths() {
    for (std::size_t t = 0; t < kTestPassages.size(); ++t) {
        for (std::size_t line = 0; line + 1 < kLinesPerTest; ++line) {
            if (kTestPassages[t][line].size() != kFullLine) {
                return false;
            }
        }
        if (kTestPassages[t][kLinesPerTest - 1].size() != kLastLineLengths[t]) {
            return false;
        }
    }
    return true;
}
static_assert(linesHaveTheirLengths(), "lines 1-4 hold 56 characters, line 5 the length in kLastLineLengths");

constexpr bool linesArePrintableAscii() {
    for (const TestPassage& passage : kTestPassages) {
        for (std::string_view line : passage) {
            for (char c : line) {
                if (c < ' ' || c > '~') {
                    return false;
                }
            }
        }
    }
    return true;
}
static_assert(linesArePrintableAscii(), "the learner must be able to type every character");

} // namespace typingtests
