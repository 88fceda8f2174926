#include "CheckPictures.h"

#include "JpegFile.h"
#include "KeyboardLayout.h"
#include "PictureColours.h"
#include "drills/KeyHighlightGeometry.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace drawpictures {

namespace {

// JPEG coding moves colours a little; this is how far a pixel may stray.
constexpr int kTolerance = 24;
// Share of a highlight rectangle that has to show the plain cap colour; the
// rest is the cap's darker edge, the legend and the gap to the neighbours.
constexpr double kMinCapShare = 0.6;
// Share of the ring of pixels just outside a cap that has to show the body.
constexpr double kMinBodyShare = 0.9;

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
    return static_cast<double>(hits) / static_cast<double>(area.width() * area.height());
}

// The one-pixel ring around cap, within the picture.
double ringShare(const QImage& image, const QRect& cap, Rgb want) {
    const QRect ring = cap.adjusted(-1, -1, 1, 1) & image.rect();
    int hits = 0;
    int total = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (!cap.contains(x, y)) {
                hits += near(image.pixel(x, y), want) ? 1 : 0;
                ++total;
            }
        }
    }
    return total == 0 ? 1.0 : static_cast<double>(hits) / total;
}

class Checker {
public:
    explicit Checker(const QDir& folder) : folder_(folder) {}

    void fail(const QString& what) {
        std::fprintf(stderr, "drawpictures: %s\n", qPrintable(what));
        ++failures_;
    }
    int failures() const { return failures_; }

    QImage jpeg(const char* name, int width, int height) {
        const JpegFacts facts = readJpeg(folder_.filePath(QString::fromLatin1(name)));
        if (!facts.error.isEmpty()) {
            fail(facts.error);
            return {};
        }
        if (!facts.jfif) {
            fail(QStringLiteral("%1 has no JFIF header").arg(name));
        }
        if (!facts.baseline) {
            fail(QStringLiteral("%1 is not baseline coded").arg(name));
        }
        if (facts.image.size() != QSize(width, height)) {
            fail(QStringLiteral("%1 is %2 x %3, not %4 x %5")
                     .arg(name)
                     .arg(facts.image.width())
                     .arg(facts.image.height())
                     .arg(width)
                     .arg(height));
            return {};
        }
        return facts.image;
    }

    QImage png(const char* name, int size) {
        const QImage image(folder_.filePath(QString::fromLatin1(name)));
        if (image.size() != QSize(size, size)) {
            fail(QStringLiteral("%1 is missing or not %2 x %2").arg(name).arg(size));
            return {};
        }
        return image;
    }

private:
    QDir folder_;
    int failures_ = 0;
};

void checkKeyboard(Checker& checker, const QImage& image) {
    double worstCap = 1.0;
    double worstRing = 1.0;
    for (const Key& key : keyboardKeys()) {
        if (key.highlightId == 0) {
            continue;
        }
        const QRect slot = highlightSlot(key.highlightId);
        const double cap = share(image, slot, kKeyboardCap);
        const double ring = ringShare(image, key.cap, kKeyboardBody);
        worstCap = std::min(worstCap, cap);
        worstRing = std::min(worstRing, ring);
        if (cap < kMinCapShare) {
            checker.fail(QStringLiteral("keyboard.jpg: cap colour covers only %1% of %2")
                             .arg(cap * 100, 0, 'f', 1)
                             .arg(key.name));
        }
        if (ring < kMinBodyShare) {
            checker.fail(QStringLiteral("keyboard.jpg: body shows on only %1% around %2")
                             .arg(ring * 100, 0, 'f', 1)
                             .arg(key.name));
        }
    }
    std::printf("keyboard.jpg: cap colour covers at least %.1f%% of every highlight rectangle, "
                "body shows on at least %.1f%% around every cap\n",
                worstCap * 100, worstRing * 100);
}

void checkChart(Checker& checker, const QImage& image) {
    struct Sample {
        const char* key;
        Rgb want;
    };
    const Sample samples[] = {
        {"F", kChartIndexFinger}, {"J", kChartIndexFinger}, {"D", kChartMiddleFinger}, {"K", kChartMiddleFinger},
        {"S", kChartRingFinger},  {"L", kChartRingFinger},  {"A", kChartGround},       {"semicolon", kChartGround},
    };
    for (const Sample& sample : samples) {
        const auto& keys = keyboardKeys();
        const auto key =
            std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.name == QLatin1String(sample.key); });
        if (key == keys.end()) {
            checker.fail(QStringLiteral("posture.jpg: no key %1 to sample").arg(sample.key));
            continue;
        }
        // A patch in the upper left of the cap face, clear of the legend.
        const QRect patch =
            QRect(key->cap.topLeft() + QPoint(3, 3), QSize(5, 5)).translated(kChartKeyboardLeft, kChartKeyboardTop);
        if (share(image, patch, sample.want) < 0.9) {
            checker.fail(QStringLiteral("posture.jpg: key %1 is not in its finger's colour").arg(sample.key));
        }
    }
}

} // namespace

int checkPictures(const QDir& folder) {
    Checker checker(folder);
    if (const QImage keyboard = checker.jpeg("keyboard.jpg", kKeyboardPictureWidth, kKeyboardPictureHeight);
        !keyboard.isNull()) {
        checkKeyboard(checker, keyboard);
    }
    if (const QImage chart = checker.jpeg("posture.jpg", kChartWidth, kChartHeight); !chart.isNull()) {
        checkChart(checker, chart);
    }
    checker.jpeg("credits.jpg", kCreditsWidth, kCreditsHeight);
    if (const QImage icon = checker.png("icon.png", kIconSmall); !icon.isNull()) {
        if (icon.format() != QImage::Format_Indexed8 || icon.colorCount() > kIconColours) {
            checker.fail(
                QStringLiteral("icon.png has %1 colours, not at most %2").arg(icon.colorCount()).arg(kIconColours));
        }
    }
    checker.png("icon-256.png", kIconLarge);
    if (checker.failures() == 0) {
        std::printf("all pictures check out\n");
        return EXIT_SUCCESS;
    }
    return EXIT_FAILURE;
}

} // namespace drawpictures
