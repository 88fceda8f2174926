/*
 * Builds the key list of the keyboard picture once and hands out the same list on each call.
 * Static tables give names, legends and fingers. The four upper rows take their slots from the
 * highlight table where a name matches, and keys without a match are fitted in at the row ends.
 * Caps are then cut from the finished slots, so slots must be complete before caps are placed. The
 * bottom row brings its own pixel ranges and skips the lookup.
 */
#include "KeyboardLayout.h"

#include "CapShares.h"
#include "PictureColours.h"
#include "drills/core/KeyHighlightGeometry.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace drawpictures {

namespace {

// One key of an upper row. The name decides where the key goes: it must match the highlight table
// exactly, including case and spaces, or the key is treated as a gap key. Table order is left to
// right, because placement takes the entries before and after a key as its neighbours.
struct KeyEntry {
    const char* name; // highlight table name, or our own name for a gap key
    const char* lower;
    const char* upper;
    Legend legend;
    Finger finger;
};

using F = Finger;
using L = Legend;

// The keys of the four upper rows. Keys named as in the highlight table take
// its rectangle; the others are gap keys at the ends of their row.
const KeyEntry kNumberRow[] = {
    {"backquote", "`", "~", L::Pair, F::LeftLittle}, {"1", "1", "!", L::Pair, F::LeftLittle},
    {"2", "2", "@", L::Pair, F::LeftRing},           {"3", "3", "#", L::Pair, F::LeftMiddle},
    {"4", "4", "$", L::Pair, F::LeftIndex},          {"5", "5", "%", L::Pair, F::LeftIndex},
    {"6", "6", "^", L::Pair, F::RightIndex},         {"7", "7", "&", L::Pair, F::RightIndex},
    {"8", "8", "*", L::Pair, F::RightMiddle},        {"9", "9", "(", L::Pair, F::RightRing},
    {"0", "0", ")", L::Pair, F::RightLittle},        {"minus", "-", "_", L::Pair, F::RightLittle},
    {"equals", "=", "+", L::Pair, F::RightLittle},   {"Backspace", "Backspace", "\u2190", L::Word, F::Other},
};

const KeyEntry kTabRow[] = {
    {"Tab", "Tab", "\u21e5", L::Word, F::Other},
    {"Q", "Q", "", L::Letter, F::LeftLittle},
    {"W", "W", "", L::Letter, F::LeftRing},
    {"E", "E", "", L::Letter, F::LeftMiddle},
    {"R", "R", "", L::Letter, F::LeftIndex},
    {"T", "T", "", L::Letter, F::LeftIndex},
    {"Y", "Y", "", L::Letter, F::RightIndex},
    {"U", "U", "", L::Letter, F::RightIndex},
    {"I", "I", "", L::Letter, F::RightMiddle},
    {"O", "O", "", L::Letter, F::RightRing},
    {"P", "P", "", L::Letter, F::RightLittle},
    {"left bracket", "[", "{", L::Pair, F::RightLittle},
    {"right bracket", "]", "}", L::Pair, F::RightLittle},
    {"backslash", "\\", "|", L::Pair, F::RightLittle},
};

const KeyEntry kCapsRow[] = {
    {"Caps", "Caps Lock", "", L::Word, F::Other},     {"A", "A", "", L::Letter, F::LeftLittle},
    {"S", "S", "", L::Letter, F::LeftRing},           {"D", "D", "", L::Letter, F::LeftMiddle},
    {"F", "F", "", L::Letter, F::LeftIndex},          {"G", "G", "", L::Letter, F::LeftIndex},
    {"H", "H", "", L::Letter, F::RightIndex},         {"J", "J", "", L::Letter, F::RightIndex},
    {"K", "K", "", L::Letter, F::RightMiddle},        {"L", "L", "", L::Letter, F::RightRing},
    {"semicolon", ";", ":", L::Pair, F::RightLittle}, {"apostrophe", "'", "\"", L::Pair, F::RightLittle},
    {"Enter", "Enter", "\u21b5", L::Word, F::Other},
};

// The two Shift keys share a legend, so only their names tell them apart.
const KeyEntry kShiftRow[] = {
    {"left Shift", "Shift", "\u21e7", L::Word, F::Other},
    {"Z", "Z", "", L::Letter, F::LeftLittle},
    {"X", "X", "", L::Letter, F::LeftRing},
    {"C", "C", "", L::Letter, F::LeftMiddle},
    {"V", "V", "", L::Letter, F::LeftIndex},
    {"B", "B", "", L::Letter, F::LeftIndex},
    {"N", "N", "", L::Letter, F::RightIndex},
    {"M", "M", "", L::Letter, F::RightIndex},
    {"comma", ",", "<", L::Pair, F::RightMiddle},
    {"period", ".", ">", L::Pair, F::RightRing},
    {"slash", "/", "?", L::Pair, F::RightLittle},
    {"right Shift", "Shift", "\u21e7", L::Word, F::Other},
};

// The bottom row has no highlights; its keys are laid out by width, with the
// space bar reaching from under C/V to under M/comma as on a real keyboard.
struct BottomEntry {
    const char* name;
    const char* word;
    // Both edges are inclusive pixel columns, so one key ending at 55 and the next starting at 56
    // touch without overlapping.
    int left;
    int right;
};

const BottomEntry kBottomRow[] = {
    {"left Ctrl", "Ctrl", 0, 55},   {"left Win", "Win", 56, 98},
    {"left Alt", "Alt", 99, 146},   {"space", "", 147, 387},
    {"right Alt", "Alt", 388, 432}, {"right Win", "Win", 433, 474},
    {"Menu", "Menu", 475, 514},     {"right Ctrl", "Ctrl", 515, kKeyboardPictureWidth - 1},
};

// Gap keys in row 1 span y 40 to 78: the pitch is one more than the height, which leaves one free
// pixel line between rows.
constexpr int kRowPitch = 40;
constexpr int kRowHeight = 39;
// Four rows of pitch 40 lie above, so the bottom row starts at 160 and runs to the last line of
// the picture, 197.
constexpr int kBottomTop = 160;

// Returns null when no rectangle has this name, which is how gap keys are recognised.
const drills::HighlightRect* findHighlight(const char* name) {
    for (const auto& rect : drills::kHighlightRects) {
        if (std::strcmp(rect.key, name) == 0) {
            return &rect;
        }
    }
    return nullptr;
}

// Without a matching rectangle, highlightId stays 0 and the slot stays empty until placeGapKeys
// fills it.
Key makeKey(const KeyEntry& entry, int row) {
    Key key;
    key.name = QString::fromUtf8(entry.name);
    key.row = row;
    key.lower = QString::fromUtf8(entry.lower);
    key.upper = QString::fromUtf8(entry.upper);
    key.legend = entry.legend;
    key.finger = entry.finger;
    key.homeBump = key.name == QLatin1String("F") || key.name == QLatin1String("J");
    if (const auto* rect = findHighlight(entry.name)) {
        key.highlightId = rect->id;
        key.slot = pictureRect(*rect);
    }
    return key;
}

// Gives the gap keys at the row ends the room left beside the highlighted keys.
void placeGapKeys(std::vector<Key>& row, int rowIndex) {
    const int top = rowIndex * kRowPitch;
    for (std::size_t i = 0; i < row.size(); ++i) {
        Key& key = row[i];
        // Id 0 stands for "no rectangle" here and in the final count, so ids in the highlight
        // table must not be 0.
        if (key.highlightId != 0) {
            continue;
        }
        if (i == 0) {
            // QRect built from two points includes both corners, hence the -1 terms: if the next
            // slot starts at x 40, this key covers 0 to 39.
            key.slot = QRect(QPoint(0, top), QPoint(row[1].slot.left() - 1, top + kRowHeight - 1));
        } else if (i + 1 == row.size()) {
            key.slot = QRect(QPoint(row[i - 1].slot.right() + 1, top),
                             QPoint(kKeyboardPictureWidth - 1, top + kRowHeight - 1));
        } else {
            // A gap key can only stretch between a neighbour and the picture's edge. A misspelt
            // name inside a row therefore ends up here instead of giving a misplaced key.
            throw std::logic_error("gap key in the middle of a row: " + key.name.toStdString());
        }
    }
}

// Insets every slot and keeps the cap clear of its neighbours' slots, which
// overlap by up to three pixels.
void placeCaps(std::vector<Key>& row) {
    // Example: slots 0..42 and 40..80 overlap by three pixels. The inset gives caps 2..40 and
    // 42..78; clearing the neighbour's slot trims them to 2..39 and 43..78. The limits come from
    // slots, which are not changed here, so the order in which caps are placed does not matter.
    for (std::size_t i = 0; i < row.size(); ++i) {
        QRect cap = row[i].slot.adjusted(kCapInset, kCapInset, -kCapInset, -kCapInset);
        if (i > 0) {
            cap.setLeft(std::max(cap.left(), row[i - 1].slot.right() + 1));
        }
        if (i + 1 < row.size()) {
            cap.setRight(std::min(cap.right(), row[i + 1].slot.left() - 1));
        }
        row[i].cap = cap;
    }
}

// The steps depend on each other: gap keys need their neighbours' slots, and caps need the slots
// on both sides. The row is kept apart until then so that its first and last keys are not paired
// with keys of other rows.
template <std::size_t N> void appendRow(std::vector<Key>& keys, const KeyEntry (&entries)[N], int rowIndex) {
    std::vector<Key> row;
    for (const KeyEntry& entry : entries) {
        row.push_back(makeKey(entry, rowIndex));
    }
    placeGapKeys(row, rowIndex);
    placeCaps(row);
    keys.insert(keys.end(), row.begin(), row.end());
}

std::vector<Key> buildKeys() {
    std::vector<Key> keys;
    appendRow(keys, kNumberRow, 0);
    appendRow(keys, kTabRow, 1);
    appendRow(keys, kCapsRow, 2);
    appendRow(keys, kShiftRow, 3);

    // These slots are complete from the table, so only the caps remain to be placed. highlightId
    // and finger keep their defaults, 0 and Other.
    std::vector<Key> bottom;
    for (const BottomEntry& entry : kBottomRow) {
        Key key;
        key.name = QString::fromUtf8(entry.name);
        key.row = 4;
        key.slot = QRect(QPoint(entry.left, kBottomTop), QPoint(entry.right, kKeyboardPictureHeight - 1));
        key.lower = QString::fromUtf8(entry.word);
        // The empty word marks the space bar: it gets no legend and the spaceBar flag, so a second
        // entry without a word would become a space bar too.
        key.legend = key.lower.isEmpty() ? Legend::None : Legend::Word;
        key.spaceBar = key.lower.isEmpty();
        bottom.push_back(key);
    }
    placeCaps(bottom);
    keys.insert(keys.end(), bottom.begin(), bottom.end());

    // Catches what placeGapKeys cannot: a misspelt name at the end of a row would pass as a gap
    // key, but leaves the count one short. A rectangle added to the highlight table also needs a
    // key here.
    const auto highlighted = std::count_if(keys.begin(), keys.end(), [](const Key& k) { return k.highlightId != 0; });
    if (highlighted != drills::kHighlightCount) {
        throw std::logic_error("the layout does not name every highlighted key");
    }
    return keys;
}

} // namespace

// The list is built on the first call, and the reference stays valid until the program's statics
// are destroyed. If building throws, the exception reaches the caller and the next call tries
// again.
const std::vector<Key>& keyboardKeys() {
    static const std::vector<Key> keys = buildKeys();
    return keys;
}

} // namespace drawpictures
