// The window's 32 pixel icon: icon.png's pixels, written by
// tools/drawpictures beside it. A letter a pixel names its colour ('.' is
// transparent, 'a' the second colour, and so on). The window builds its
// icon from this table: decoding the PNG was the start-up's only use of
// libpng and zlib, whose code was then paged in for a few hundred bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace assets {

// 0xAARRGGBB
// clang-format off
inline constexpr std::array<std::uint32_t, 14> kWindowIconColours{
    0x00000000,
    0xff1a263e,
    0xff46608c,
    0xffeef2f8,
    0xffb01e24,
    0xffdfbdc3,
    0xffcf888e,
    0xffc05359,
    0xff304365,
    0xff9aa9c2,
    0xffc4cedd,
    0xff7b3f58,
    0xff848c9b,
    0xffc4cedd,
};

inline constexpr std::array<std::string_view, 32> kWindowIconRows{
    "................................",
    "................................",
    "....aaaaaaaaaaaaaaaaaaaaaaaa....",
    "...aahbbbbbbbbbbbbbbbbbbbbhaa...",
    "..ahbljccccccccccccccccccjlbha..",
    ".aabbccccccccccccccccccccccbbaa.",
    ".ahblcccccccccccccccccccccclbha.",
    ".abbiccccdcccccccccdcccccccibba.",
    ".abbiccccdcccccccccdcccccccibba.",
    ".abbiccccdddddddcdddddcccccibba.",
    ".abbiccccdcccccdcccdcdcccccibba.",
    ".abbicccdccccccddddddddccccibba.",
    ".abbiccccddddccdcccdcdcccccibba.",
    ".abbicccccdcccdccdddddcccccibba.",
    ".abbicccccdcccddcccdcccccccibba.",
    ".abbicccddddddcdcdddddcccccibba.",
    ".abbicccccdccccdcccdcccccccibba.",
    ".abbicccccdccccddddddddccccibba.",
    ".abbicccccdcddcdcccdcccccccibba.",
    ".abbicccccddccdccccdcccccccibba.",
    ".abbicccdddccdcdcccccccccccibba.",
    ".abblccccdccdcccdddddddcccclbba.",
    ".abbbccccccccccccccccccccccbbba.",
    ".abbblcccccccccccccccccccclbbba.",
    ".abbbbbllllllllllllllllllbbbbba.",
    ".abbbbbbbbbbbbbbbbbbbbbbbbbbbba.",
    ".ahbbbbbbbbbbbbbbbbbbbbbbbbbbha.",
    ".aabbbbbbbbbbbbbbbbbbbbbbbbbbaa.",
    "..ahbbbbbbbbbbbbbbbbbbbbbbbbha..",
    "...aahbbbbbbbbbbbbbbbbbbbbhaa...",
    "....aaaaaaaaaaaaaaaaaaaaaaaa....",
    "................................",
};
// clang-format on

constexpr bool windowIconLetterFits(char letter) {
    return letter == '.' || (letter >= 'a' && letter - 'a' + 1 < int(kWindowIconColours.size()));
}

// Every row as wide as the icon is high, every letter a colour of the table.
constexpr bool windowIconRowsFit() {
    for (const std::string_view row : kWindowIconRows) {
        if (row.size() != kWindowIconRows.size()) {
            return false;
        }
        for (const char letter : row) {
            if (!windowIconLetterFits(letter)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(windowIconRowsFit());
static_assert(kWindowIconColours[0] >> 24 == 0, "'.' is transparent");

} // namespace assets
