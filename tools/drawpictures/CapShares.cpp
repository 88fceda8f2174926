/*
 * Turns entries of the highlight table into rectangles in picture coordinates and counts what
 * share of the pixels there lies near a colour. measureCap joins the two halves: pictureRect and
 * expectedCap give the areas, share and borderShare count in them. Nothing is kept between calls.
 */
#include "tools/drawpictures/CapShares.h"

#include <algorithm>
#include <cstdlib>

namespace drawpictures {

bool near(QRgb pixel, Rgb want) {
    return std::abs(qRed(pixel) - want.red) <= kTolerance && std::abs(qGreen(pixel) - want.green) <= kTolerance &&
           std::abs(qBlue(pixel) - want.blue) <= kTolerance;
}

double share(const QImage& image, const QRect& area, Rgb want) {
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            hits += near(image.pixel(x, y), want) ? 1 : 0;
        }
    }
    // The area must be non-empty and lie inside the image, since nothing is clipped here as it is
    // in borderShare.
    return static_cast<double>(hits) / (area.width() * area.height());
}

double borderShare(const QImage& image, const QRect& box, Rgb colour, bool want) {
    int hits = 0;
    int total = 0;
    const QRect inner = box.adjusted(1, 1, -1, -1);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // Pixels beyond the picture leave the total too, so a ring cut off by the picture's
            // edge is judged on what remains.
            if (inner.contains(x, y) || !image.rect().contains(x, y)) {
                continue;
            }
            ++total;
            hits += near(image.pixel(x, y), colour) == want ? 1 : 0;
        }
    }
    return total == 0 ? 1.0 : static_cast<double>(hits) / total;
}

QRect pictureRect(const drills::HighlightRect& rect) {
    return QRect(rect.left - drills::kKeyboardLeft, rect.top - drills::kKeyboardTop, rect.width, rect.height);
}

QRect expectedCap(const drills::HighlightRect& key) {
    const QRect slot = pictureRect(key);
    QRect cap = slot.adjusted(kCapInset, kCapInset, -kCapInset, -kCapInset);
    for (const auto& other : drills::kHighlightRects) {
        const QRect neighbour = pictureRect(other);
        if (other.id == key.id || neighbour.top() != slot.top()) {
            continue;
        }
        // QRect::right() is the last column inside, so a neighbour at left 10 and 32 wide ends at
        // 41 and the cap starts at 42 or later. The inset stays in force where it is the stricter
        // limit.
        if (neighbour.left() < slot.left()) {
            cap.setLeft(std::max(cap.left(), neighbour.right() + 1));
        } else {
            cap.setRight(std::min(cap.right(), neighbour.left() - 1));
        }
    }
    return cap;
}

CapFit measureCap(const QImage& keyboardPicture, const drills::HighlightRect& key) {
    const QRect cap = expectedCap(key);
    return CapFit{share(keyboardPicture, pictureRect(key), kKeyboardCap),
                  borderShare(keyboardPicture, cap.adjusted(-1, -1, 1, 1), kKeyboardBody, true),
                  borderShare(keyboardPicture, cap, kKeyboardBody, false)};
}

QRect chartFacePatch(const drills::HighlightRect& key) {
    return QRect(pictureRect(key).topLeft() + QPoint(5, 5), QSize(5, 5))
        .translated(kChartKeyboardLeft, kChartKeyboardTop);
}

} // namespace drawpictures
