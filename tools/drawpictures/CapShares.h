// CapShares: how well the keyboard picture's key caps lie under the drills'
// highlight rectangles, as shares of pixels near a colour: the cap colour
// inside a rectangle, the body on the ring just outside a cap, anything but
// the body on the cap's own outermost pixels. The picture program checks what
// it drew with these, and the tests check the compiled-in picture with the
// same numbers and thresholds.
//
// Where a cap has to lie comes from the highlight table alone (inset and
// clear of its row's neighbours), not from the program that draws it, so the
// check does not simply restate the drawing.
#pragma once

#include "drills/core/KeyHighlightGeometry.h"
#include "tools/drawpictures/PictureColours.h"

#include <QImage>
#include <QRect>

namespace drawpictures {

// JPEG coding moves colours a little; this is how far a channel may stray.
inline constexpr int kTolerance = 24;
// Share of a highlight rectangle that has to show the plain cap colour; the
// rest is the cap's darker edge, its legend and the body between the caps.
inline constexpr double kMinCapShare = 0.6;
// Share of each side of a cap's edge that has to be right: the ring just
// outside shows the body, the cap's own outermost pixels do not (rounded
// corners aside).
inline constexpr double kMinEdgeShare = 0.9;

bool near(QRgb pixel, Rgb want);

// Share of the pixels of `area` near `want`.
double share(const QImage& image, const QRect& area, Rgb want);

// Share of the pixels on the one-pixel border of `box` (within the picture)
// that are, or with `want == false` are not, near `colour`.
double borderShare(const QImage& image, const QRect& box, Rgb colour, bool want);

// A highlight rectangle in the keyboard picture's own coordinates.
QRect pictureRect(const drills::HighlightRect& rect);

// Where the cap of `key` is to be drawn in the picture.
QRect expectedCap(const drills::HighlightRect& key);

struct CapFit {
    double capShare;  // cap colour inside the highlight rectangle
    double bodyRing;  // body colour just outside the cap
    double capBorder; // anything but body on the cap's own border
    bool fits() const { return capShare >= kMinCapShare && bodyRing >= kMinEdgeShare && capBorder >= kMinEdgeShare; }
};

CapFit measureCap(const QImage& keyboardPicture, const drills::HighlightRect& key);

// A 5 x 5 patch of plain cap face of `key` in the posture chart: near the
// cap's upper left corner, clear of the legend.
QRect chartFacePatch(const drills::HighlightRect& key);

} // namespace drawpictures
