// KeyHighlightGeometry: where each of the 47 key highlights lies on the
// drill view, in window client coordinates.
//
// The keyboard picture is placed at (16, 48) and drawn so that its key caps
// lie under these rectangles; the picture program in tools/ reads this table
// to place them. This header holds data only: painting is done elsewhere.
#pragma once

#include <array>
#include <cstddef>

namespace drills {

struct HighlightRect {
    int id;          // 1 .. 47, the number in ShapeN
    const char* key; // what the key is called, for tests and tools
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int kHighlightCount = 47;
inline constexpr int kLeftShift = 46;
inline constexpr int kRightShift = 47;

// Top-left corner of the keyboard picture Image1 in client coordinates.
inline constexpr int kKeyboardLeft = 16;
inline constexpr int kKeyboardTop = 48;
inline constexpr int kKeyboardWidth = 555;
inline constexpr int kKeyboardHeight = 198;

// Indexed by id - 1. Ids group the keys by drill, not by keyboard position.
inline constexpr std::array<HighlightRect, kHighlightCount> kHighlightRects{{
    {1, "A", 86, 128, 39, 39},
    {2, "S", 125, 128, 39, 39},
    {3, "D", 163, 128, 39, 39},
    {4, "F", 201, 128, 39, 39},
    {5, "J", 314, 128, 39, 39},
    {6, "K", 353, 128, 39, 39},
    {7, "L", 391, 128, 39, 39},
    {8, "semicolon", 429, 128, 39, 39},
    {9, "Q", 75, 88, 39, 39},
    {10, "W", 113, 88, 39, 39},
    {11, "E", 152, 88, 39, 39},
    {12, "R", 190, 88, 39, 39},
    {13, "U", 303, 88, 39, 39},
    {14, "I", 340, 88, 39, 39},
    {15, "O", 378, 88, 39, 39},
    {16, "P", 416, 88, 39, 39},
    {17, "Z", 104, 168, 39, 39},
    {18, "X", 141, 168, 39, 39},
    {19, "C", 179, 168, 39, 39},
    {20, "V", 217, 168, 39, 39},
    {21, "M", 330, 168, 39, 39},
    {22, "comma", 371, 168, 39, 39},
    {23, "period", 409, 168, 39, 39},
    {24, "slash", 447, 168, 39, 39},
    {25, "T", 227, 88, 39, 39},
    {26, "Y", 266, 88, 39, 39},
    {27, "G", 238, 128, 39, 39},
    {28, "H", 278, 128, 39, 39},
    {29, "B", 255, 168, 39, 39},
    {30, "N", 292, 168, 39, 39},
    {31, "1", 55, 48, 39, 39},
    {32, "2", 94, 48, 39, 39},
    {33, "3", 132, 48, 39, 39},
    {34, "4", 169, 48, 39, 39},
    {35, "5", 206, 48, 39, 39},
    {36, "6", 245, 48, 39, 39},
    {37, "7", 285, 48, 39, 39},
    {38, "8", 321, 48, 39, 39},
    {39, "9", 361, 48, 39, 39},
    {40, "0", 399, 48, 39, 39},
    {41, "minus", 435, 48, 39, 39},
    {42, "equals", 471, 48, 39, 39},
    {43, "left bracket", 457, 88, 39, 39},
    {44, "right bracket", 495, 88, 39, 39},
    {45, "apostrophe", 467, 128, 39, 39},
    {46, "left Shift", 17, 168, 88, 39},
    {47, "right Shift", 486, 168, 83, 39},
}};

static_assert(kHighlightRects.size() == kHighlightCount);

constexpr const HighlightRect& highlightRect(int id) {
    return kHighlightRects[static_cast<std::size_t>(id - 1)];
}

constexpr bool idsInOrder() {
    for (std::size_t i = 0; i < kHighlightRects.size(); ++i) {
        if (kHighlightRects[i].id != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(idsInOrder(), "row i must describe ShapeN with N = i + 1");

} // namespace drills
