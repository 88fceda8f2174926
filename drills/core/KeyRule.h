// KeyRule: what a drill key shows and lights.
//
// For each character a drill can ask for: the upper prompt (a letter in
// capitals, any other key as itself), the lower prompt (a letter in small
// letters, any other key as itself), the highlight of the key that carries
// the character, and for a shifted character the Shift highlight of the
// opposite hand. It knows nothing of steps or widgets.
#pragma once

#include "drills/core/KeyHighlightGeometry.h"

#include <array>
#include <optional>

namespace drills {

struct KeyPrompt {
    char upper;
    char lower;
    int highlight; // ShapeN of the key that carries the character
    int shift;     // ShapeN of the Shift key to hold, or 0 for an unshifted character
};

namespace detail {
struct KeyRow {
    char key;
    int highlight;
    int shift;
};

inline constexpr int L = kLeftShift;
inline constexpr int R = kRightShift;

// clang-format off
inline constexpr std::array<KeyRow, 64> kKeyRows{{
    // home row
    {'A', 1, 0}, {'S', 2, 0}, {'D', 3, 0}, {'F', 4, 0}, {'J', 5, 0}, {'K', 6, 0}, {'L', 7, 0}, {';', 8, 0},
    // upper row
    {'Q', 9, 0}, {'W', 10, 0}, {'E', 11, 0}, {'R', 12, 0}, {'U', 13, 0}, {'I', 14, 0}, {'O', 15, 0}, {'P', 16, 0},
    // lower row
    {'Z', 17, 0}, {'X', 18, 0}, {'C', 19, 0}, {'V', 20, 0}, {'M', 21, 0}, {',', 22, 0}, {'.', 23, 0}, {'/', 24, 0},
    // middle keys
    {'T', 25, 0}, {'Y', 26, 0}, {'G', 27, 0}, {'H', 28, 0}, {'B', 29, 0}, {'N', 30, 0},
    // digits
    {'1', 31, 0}, {'2', 32, 0}, {'3', 33, 0}, {'4', 34, 0}, {'5', 35, 0},
    {'6', 36, 0}, {'7', 37, 0}, {'8', 38, 0}, {'9', 39, 0}, {'0', 40, 0},
    // unshifted symbols
    {'-', 41, 0}, {'=', 42, 0}, {'[', 43, 0}, {']', 44, 0}, {'\'', 45, 0},
    // shifted characters on 1 to 5: the right hand holds Shift
    {'!', 31, R}, {'@', 32, R}, {'#', 33, R}, {'$', 34, R}, {'%', 35, R},
    // every other shifted character: the left hand holds Shift
    {'^', 36, L}, {'&', 37, L}, {'*', 38, L}, {'(', 39, L}, {')', 40, L},
    {'_', 41, L}, {'+', 42, L}, {'{', 43, L}, {'}', 44, L},
    {':', 8, L}, {'"', 45, L}, {'<', 22, L}, {'>', 23, L}, {'?', 24, L},
}};
// clang-format on

constexpr char toLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char toUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace detail

// The prompt for a drill key, or nothing for a character no drill asks for.
// A small letter is taken as its capital.
constexpr std::optional<KeyPrompt> keyPrompt(char key) {
    const char upper = detail::toUpper(key);
    for (const detail::KeyRow& row : detail::kKeyRows) {
        if (row.key == upper) {
            return KeyPrompt{upper, detail::toLower(upper), row.highlight, row.shift};
        }
    }
    return std::nullopt;
}

} // namespace drills
