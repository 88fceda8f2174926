// TestCatalogue: the eight items of the test menu, by object name and
// caption, in menu order; item t loads kTestPassages[t]. Data only.
#pragma once

#include "typingtests/core/TestPassages.h"

#include <array>

namespace typingtests {

struct TestItem {
    const char* menuItem; // object name of the menu action
    const char* caption;  // UTF-8
};

// clang-format off
inline constexpr std::array<TestItem, kTestCount> kTestItems{{
    {"N8",  "测试一"},
    {"N9",  "测试二"},
    {"N10", "测试三"},
    {"N11", "测试四"},
    {"N12", "测试五"},
    {"N13", "测试六"},
    {"N14", "测试七"},
    {"N19", "测试八"},
}};
// clang-format on

} // namespace typingtests
