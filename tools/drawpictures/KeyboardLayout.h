// KeyboardLayout: the keys of the five-row keyboard picture, where each cap
// lies and what is printed on it.
//
// Keys that the drills highlight take their place from the highlight table in
// drills/KeyHighlightGeometry.h; the others fill the gaps at the row ends.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace drawpictures {

enum class Finger {
    LeftLittle,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    RightIndex,
    RightMiddle,
    RightRing,
    RightLittle,
    Other, // keys outside the finger table: modifiers and the bottom row
};

enum class Legend {
    Letter, // one large character in the middle
    Pair,   // the shifted character above the unshifted one
    Word,   // a small word, with an optional symbol above it
    None,
};

struct Key {
    QString name;        // as in the highlight table, or our own name for the others
    int highlightId = 0; // 0 for keys without a highlight rectangle
    int row = 0;         // 0 = number row .. 4 = bottom row
    QRect slot;          // the space the key owns, in picture coordinates
    QRect cap;           // the drawn cap, inside the slot and clear of every other slot
    QString lower;       // the unshifted legend, or the word
    QString upper;       // the shifted legend, or the symbol over the word
    Legend legend = Legend::Letter;
    Finger finger = Finger::Other;
    bool homeBump = false; // F and J carry a raised bar to find the home row by touch
    bool spaceBar = false;
};

// All keys, row by row from left to right.
const std::vector<Key>& keyboardKeys();

} // namespace drawpictures
