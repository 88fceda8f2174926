// PictureColours: the colours and placements of the pictures drawpictures
// paints. Plain data without Qt, so that a test can sample the written
// pictures against the same values.
#pragma once

namespace drawpictures {

struct Rgb {
    int red;
    int green;
    int blue;
};

// keyboard.jpg: light grey caps on a dark keyboard body.
inline constexpr int kKeyboardPictureWidth = 555;
inline constexpr int kKeyboardPictureHeight = 198;
inline constexpr Rgb kKeyboardBody{58, 63, 71};
inline constexpr Rgb kKeyboardCap{226, 227, 229};
inline constexpr Rgb kKeyboardCapEdge{168, 170, 176};
inline constexpr Rgb kKeyboardLegend{30, 32, 36};
inline constexpr Rgb kSpaceBar{178, 236, 244};
inline constexpr Rgb kSpaceBarEdge{116, 186, 198};

// Every cap lies this many pixels inside its highlight rectangle (more where
// two rectangles overlap), so the body shows between neighbouring caps.
inline constexpr int kCapInset = 2;

// posture.jpg: the same keyboard on a yellow ground, keys coloured by the
// finger that strikes them. Little-finger keys and the keys outside the finger
// table (modifiers, bottom row) keep the ground colour.
inline constexpr int kChartWidth = 580;
inline constexpr int kChartHeight = 269;
inline constexpr Rgb kChartGround{255, 232, 88};
inline constexpr Rgb kChartIndexFinger{78, 130, 222};
inline constexpr Rgb kChartMiddleFinger{244, 160, 200};
inline constexpr Rgb kChartRingFinger{124, 203, 106};
inline constexpr Rgb kChartInk{40, 34, 24};
inline constexpr Rgb kChartOutline{120, 96, 40};
// The outline of the caps in the ground colour (the little fingers' and the
// keys outside the table), dark enough to show on the yellow.
inline constexpr Rgb kChartGroundKeyOutline{70, 52, 20};
// Top-left corner of the keyboard inside the chart; the keyboard is drawn at
// its natural size, so a key at picture pixel (x, y) of keyboard.jpg lies at
// chart pixel (x + kChartKeyboardLeft, y + kChartKeyboardTop).
inline constexpr int kChartKeyboardLeft = 12;
inline constexpr int kChartKeyboardTop = 69;
// Legends are centred on the caps, so the plain face colour is safest to
// sample near a cap's upper left corner: a highlight rectangle at picture
// (x, y) shows it at chart pixels (x + 5 .. x + 9, y + 5 .. y + 9) shifted by
// the offset above. The same holds for kKeyboardCap in keyboard.jpg.

// credits.jpg
inline constexpr int kCreditsWidth = 103;
inline constexpr int kCreditsHeight = 36;

// icon.png (16 colours) and icon-256.png (full colour), and the desktop's
// other hicolor sizes: icon-N.png, 16 colours up to 32 pixels, full colour
// above; icon.svg the scalable drawing.
inline constexpr int kIconSmall = 32;
inline constexpr int kIconLarge = 256;
inline constexpr int kIconColours = 16;
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
static_assert(kIconSizes[3] == kIconSmall && kIconSizes[7] == kIconLarge, "the two icons the program has always had");

// The file of the icon of `size` pixels in assets/.
inline const char* iconFile(int size) {
    switch (size) {
    case 16:
        return "icon-16.png";
    case 22:
        return "icon-22.png";
    case 24:
        return "icon-24.png";
    case kIconSmall:
        return "icon.png";
    case 48:
        return "icon-48.png";
    case 64:
        return "icon-64.png";
    case 128:
        return "icon-128.png";
    default:
        return "icon-256.png";
    }
}

} // namespace drawpictures
