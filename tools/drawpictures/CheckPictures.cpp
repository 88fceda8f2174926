/*
 * Reads the pictures back from a folder, prints each problem to stderr and turns the number of
 * problems into the exit code. A Checker carries the folder and the count through the whole run.
 * Its readers return a null image when a picture can't be measured, which makes checkPictures skip
 * the pixel checks for it and go on, so one run reports the problems of all pictures.
 */
#include "CheckPictures.h"

#include "JpegFile.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "tools/drawpictures/CapShares.h"
#include "tools/drawpictures/PictureColours.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace drawpictures {

namespace {

// Share of a face patch of the chart that has to show its finger's colour.
constexpr double kMinFaceShare = 0.9;

class Checker {
public:
    explicit Checker(const QDir& folder) : folder_(folder) {}

    // The one place that raises the count, so a printed problem and a failing exit code go
    // together.
    void fail(const QString& what) {
        std::fprintf(stderr, "drawpictures: %s\n", qPrintable(what));
        ++failures_;
    }
    int failures() const { return failures_; }

    // Header and coding problems are counted but the image is still returned, so its pixels get
    // checked in the same run. An unreadable file or a wrong size gives a null image.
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
        // The pixel checks use fixed coordinates, which would hit the wrong places or fall outside
        // a picture of another size.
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
        // QImage is null with size 0 x 0 when the file can't be loaded, so this one comparison
        // catches a missing file as well as a wrong size.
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
    // A share can't exceed 1.0, so starting there lets std::min arrive at the lowest value found.
    // The summary below is printed even when some key failed.
    double worstCap = 1.0;
    double worstRing = 1.0;
    double worstBorder = 1.0;
    for (const drills::HighlightRect& key : drills::kHighlightRects) {
        const CapFit fit = measureCap(image, key);
        worstCap = std::min(worstCap, fit.capShare);
        worstRing = std::min(worstRing, fit.bodyRing);
        worstBorder = std::min(worstBorder, fit.capBorder);
        // The three limits are tested one by one instead of through CapFit::fits(), so the message
        // says which failed and with what share. One key can therefore add up to three failures.
        if (fit.capShare < kMinCapShare) {
            checker.fail(QStringLiteral("keyboard.jpg: cap colour covers only %1% of %2")
                             .arg(fit.capShare * 100, 0, 'f', 1)
                             .arg(QString::fromUtf8(key.key)));
        }
        if (fit.bodyRing < kMinEdgeShare) {
            checker.fail(QStringLiteral("keyboard.jpg: body shows on only %1% around %2")
                             .arg(fit.bodyRing * 100, 0, 'f', 1)
                             .arg(QString::fromUtf8(key.key)));
        }
        if (fit.capBorder < kMinEdgeShare) {
            checker.fail(QStringLiteral("keyboard.jpg: the cap reaches only %1% of its own edge at %2")
                             .arg(fit.capBorder * 100, 0, 'f', 1)
                             .arg(QString::fromUtf8(key.key)));
        }
    }
    std::printf("keyboard.jpg: cap colour covers at least %.1f%% of every highlight rectangle, "
                "body shows on at least %.1f%% around every cap, every cap reaches at least %.1f%% of its edge\n",
                worstCap * 100, worstRing * 100, worstBorder * 100);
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
        const auto& keys = drills::kHighlightRects;
        // The table's keys are C strings, so they are compared by content; comparing the pointers
        // would not be reliable.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const drills::HighlightRect& k) {
            return std::strcmp(k.key, sample.key) == 0;
        });
        // A sample without its key in the table counts as a failure, so a renamed key can't
        // silently drop out of the check.
        if (key == keys.end()) {
            checker.fail(QStringLiteral("posture.jpg: no key %1 to sample").arg(sample.key));
            continue;
        }
        // The patch has 25 pixels, so 23 of them (0.92) pass the limit of 0.9 and 22 (0.88) do
        // not.
        if (share(image, chartFacePatch(*key), sample.want) < kMinFaceShare) {
            checker.fail(QStringLiteral("posture.jpg: key %1 is not in its finger's colour").arg(sample.key));
        }
    }
}

} // namespace

int checkPictures(const QDir& folder) {
    Checker checker(folder);
    // checkKeyboard reads pixels without looking at the image first, so it must not be handed a
    // null one.
    if (const QImage keyboard = checker.jpeg("keyboard.jpg", kKeyboardPictureWidth, kKeyboardPictureHeight);
        !keyboard.isNull()) {
        checkKeyboard(checker, keyboard);
    }
    if (const QImage chart = checker.jpeg("posture.jpg", kChartWidth, kChartHeight); !chart.isNull()) {
        checkChart(checker, chart);
    }
    // The returned image is dropped on purpose: for this picture and the double-size ones only
    // readability, coding and size count, and the checker has recorded those.
    checker.jpeg("credits.jpg", kCreditsWidth, kCreditsHeight);
    // The twice-as-fine drawings: baseline JFIF at exactly twice the size.
    checker.jpeg("keyboard@2x.jpg", 2 * kKeyboardPictureWidth, 2 * kKeyboardPictureHeight);
    checker.jpeg("posture@2x.jpg", 2 * kChartWidth, 2 * kChartHeight);
    checker.jpeg("credits@2x.jpg", 2 * kCreditsWidth, 2 * kCreditsHeight);
    // The hicolor sizes: 16 colours up to 32 pixels.
    for (const int size : kIconSizes) {
        const QImage icon = checker.png(iconFile(size), size);
        // The format has to be tested as well: colorCount() is 0 for an image without a colour
        // table, so a true-colour icon would pass the count alone. The count is the size of the
        // table, not the number of colours in use.
        if (!icon.isNull() && size <= kIconSmall &&
            (icon.format() != QImage::Format_Indexed8 || icon.colorCount() > kIconColours)) {
            checker.fail(QStringLiteral("%1 has %2 colours, not at most %3")
                             .arg(QString::fromLatin1(iconFile(size)))
                             .arg(icon.colorCount())
                             .arg(kIconColours));
        }
    }
    // The drawing is checked for presence only; its content is not read.
    if (!QFileInfo(folder.filePath(QStringLiteral("icon.svg"))).isFile()) {
        checker.fail(QStringLiteral("icon.svg is missing"));
    }
    if (checker.failures() == 0) {
        std::printf("all pictures check out\n");
        return EXIT_SUCCESS;
    }
    return EXIT_FAILURE;
}

} // namespace drawpictures
