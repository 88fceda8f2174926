// The window on a screen scaled by two (QT_SCALE_FACTOR=2, set by the test's
// environment): twice the size in device pixels, the pictures shown from
// their twice-as-fine drawings pixel for pixel, the key highlights inverting
// exactly the doubled key caps, and the text drawn at device resolution
// rather than blown up (smoothed, as no bitmap strike fits its size).
#include "app/TForm1.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "look/Fonts.h"
#include "pictures/JpegDecoder.h"
#include "support/RecordingFeedback.h"
#include "support/WindowDriver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int kScale = 2;

QRect doubled(const QRect& r) {
    return QRect(r.topLeft() * kScale, r.size() * kScale);
}

QImage resourcePicture(const char* name) {
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? pictures::decodeJpeg(file.readAll()) : QImage();
}

// Aligned 2 x 2 blocks of device pixels whose four pixels are not all the
// same colour. A picture or a text blown up pixel by pixel has none.
int mixedBlocks(const QImage& image) {
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) {
                ++mixed;
            }
        }
    }
    return mixed;
}

class ScaledWindow : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("2")) << "run with QT_SCALE_FACTOR=2";
        form = std::make_unique<app::TForm1>(feedback);
        driver = std::make_unique<WindowDriver>(*form);
        ASSERT_TRUE(WindowDriver::showActive(*form));
        ASSERT_EQ(form->devicePixelRatio(), kScale);
    }

    void choose(const char* item) { ASSERT_TRUE(driver->choose(item)) << item; }
    template <class T = QWidget> T* child(const char* name) const { return driver->child<T>(name); }

    // The client area in device pixels.
    QImage grab() const { return form->client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Where a widget of the client area lies in device pixels.
    QRect deviceRect(const QWidget* widget) const {
        return doubled(QRect(widget->mapTo(form->client(), QPoint(0, 0)), widget->size()));
    }

    RecordingFeedback feedback;
    std::unique_ptr<app::TForm1> form;
    std::unique_ptr<WindowDriver> driver; // after form: it goes first
};

TEST_F(ScaledWindow, ClientAreaIsTwiceTheSizeInDevicePixels) {
    EXPECT_EQ(form->client()->size(), QSize(592, 321)) << "logical size";
    const QPixmap client = form->client()->grab();
    EXPECT_EQ(client.size(), QSize(1184, 642));
    EXPECT_EQ(client.devicePixelRatio(), kScale);
    EXPECT_EQ(form->grab().size(), form->size() * kScale) << "the menu bar scales with the client area";
}

// The keyboard picture fills exactly the doubled picture rectangle with the
// twice-as-fine drawing, pixel for pixel: nothing is shifted by even one
// device pixel, and nothing is stretched.
TEST_F(ScaledWindow, KeyboardPictureIsTheTwiceAsFineDrawing) {
    const QImage picture = resourcePicture(":/assets/keyboard@2x.jpg");
    ASSERT_FALSE(picture.isNull());
    const QRect area =
        doubled(QRect(drills::kKeyboardLeft, drills::kKeyboardTop, drills::kKeyboardWidth, drills::kKeyboardHeight));
    ASSERT_EQ(picture.size(), area.size());
    ASSERT_EQ(deviceRect(form->drillView()->Image1()), area);
    EXPECT_EQ(grab().copy(area), picture);
}

// Drill 1 lights the A key: inside the doubled rectangle every device pixel
// is the inverse of what lay there before, but for the rounded-off corners;
// outside it nothing changes.
TEST_F(ScaledWindow, LitKeyIsInvertedOverItsWholeCapInDevicePixels) {
    const QRect pictureArea = deviceRect(form->drillView()->Image1());
    const QImage bare = grab().copy(pictureArea);
    choose("asd");
    const QImage lit = grab().copy(pictureArea);

    const drills::HighlightRect& a = drills::highlightRect(1);
    ASSERT_STREQ(a.key, "A");
    const QRect key = doubled(QRect(a.left, a.top, a.width, a.height)).translated(-pictureArea.topLeft());
    const int corner = (std::min(a.width, a.height) / 4) * kScale; // the corner ellipse, in device pixels
    auto inCornerSquare = [&](int x, int y) {
        const int dx = std::min(x - key.left(), key.right() - x);
        const int dy = std::min(y - key.top(), key.bottom() - y);
        return dx < corner / 2 && dy < corner / 2;
    };

    int inverted = 0;
    for (int y = 0; y < lit.height(); ++y) {
        for (int x = 0; x < lit.width(); ++x) {
            const QRgb before = bare.pixel(x, y) & 0xFFFFFF;
            const QRgb after = lit.pixel(x, y) & 0xFFFFFF;
            const bool flipped = after == (before ^ 0xFFFFFF);
            inverted += flipped ? 1 : 0;
            if (!key.contains(x, y)) {
                ASSERT_EQ(after, before) << "outside the key, at device (" << x << ", " << y << ")";
            } else if (inCornerSquare(x, y)) {
                ASSERT_TRUE(flipped || after == before) << "corner pixel (" << x << ", " << y << ") half painted";
            } else {
                ASSERT_TRUE(flipped) << "key pixel (" << x - key.left() << ", " << y - key.top() << ") not inverted";
            }
        }
    }
    for (const QPoint& p : {key.topLeft(), key.topRight(), key.bottomLeft(), key.bottomRight()}) {
        EXPECT_EQ(lit.pixel(p), bare.pixel(p)) << "the corners are rounded off";
    }
    EXPECT_GT(inverted, key.width() * key.height() - corner * corner) << "more than the corners left out";
}

// A picture shown in the window, and how to bring it to the front.
struct ShownPicture {
    const char* name;
    const char* menuItem; // nullptr: shown at start
    const char* widget;   // its objectName
    const char* fine;     // its twice-as-fine drawing
};

void PrintTo(const ShownPicture& picture, std::ostream* os) {
    *os << picture.name;
}

class ScaledPicture : public ScaledWindow, public testing::WithParamInterface<ShownPicture> {};

// Each picture is shown from its @2x drawing, one picture pixel to one device
// pixel, with the detail of a drawing made at that size (a picture blown up
// pixel by pixel has no 2 x 2 block of mixed colours).
TEST_P(ScaledPicture, IsShownFromItsTwiceAsFineDrawing) {
    if (GetParam().menuItem != nullptr) {
        choose(GetParam().menuItem);
    }
    const QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(GetParam().widget));
    ASSERT_NE(widget, nullptr) << GetParam().widget;
    ASSERT_TRUE(widget->isVisible());
    const QImage fine = resourcePicture(GetParam().fine);
    ASSERT_FALSE(fine.isNull()) << GetParam().fine;
    const QRect area = deviceRect(widget);
    ASSERT_GE(area.width(), fine.width());
    ASSERT_GE(area.height(), fine.height());
    const QImage shown = grab().copy(QRect(area.topLeft(), fine.size()));
    EXPECT_EQ(shown, fine);
    const int blocks = (shown.width() / 2) * (shown.height() / 2);
    EXPECT_GT(mixedBlocks(shown), blocks / 20) << "of " << blocks << " blocks of 2 x 2 device pixels";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScaledPicture,
                         testing::Values(ShownPicture{"keyboard", nullptr, "Image1", ":/assets/keyboard@2x.jpg"},
                                         ShownPicture{"posture_chart", "N6", "Image3", ":/assets/posture@2x.jpg"},
                                         ShownPicture{"credits", nullptr, "Image2", ":/assets/credits@2x.jpg"}),
                         [](const testing::TestParamInfo<ShownPicture>& info) { return std::string(info.param.name); });

// Pixels that are only partly ink, per fully inked pixel: the blur of the
// glyph edges of yellow text on the purple window.
double edgeBlur(const QImage& image) {
    int full = 0;
    int partial = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int green = qGreen(image.pixel(x, y)); // purple has none, yellow all
            full += green >= 250 ? 1 : 0;
            partial += (green > 5 && green < 250) ? 1 : 0;
        }
    }
    return full == 0 ? 1e9 : static_cast<double>(partial) / full;
}

// The upper prompt drawn at device resolution has sharper edges than the
// same prompt drawn at its logical size and stretched smoothly.
TEST_F(ScaledWindow, PromptTextIsDrawnAtDeviceResolution) {
    choose("asd");
    QLabel* prompt = child<QLabel>("Label1");
    ASSERT_EQ(prompt->text(), QStringLiteral("A"));
    const QImage crisp = grab().copy(deviceRect(prompt));

    QImage logical(prompt->size(), QImage::Format_RGB32);
    logical.setDevicePixelRatio(1);
    logical.fill(QColor(128, 0, 128));
    prompt->render(&logical, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage blown = logical.scaled(crisp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    EXPECT_GT(mixedBlocks(crisp), 0);
    EXPECT_LT(edgeBlur(crisp), 0.5 * edgeBlur(blown))
        << "crisp " << edgeBlur(crisp) << ", stretched " << edgeBlur(blown);
}

// Small Song text has no bitmap strike at twice its size: it is smoothed
// like every larger size, not drawn jagged.
TEST_F(ScaledWindow, SmallSongIsSmoothedWhereNoStrikeFits) {
    for (int pixels : {11, 12, 13, 16}) {
        EXPECT_FALSE(look::songFont(pixels).styleStrategy() & QFont::NoAntialias) << pixels << " px";
    }
    const QLabel* status = child<QLabel>("Label9");
    const QImage shown = grab().copy(deviceRect(status));
    int partial = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int green = qGreen(shown.pixel(x, y)); // white ink on purple
            partial += green > 5 && green < 250 ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 50) << "the status line's glyph edges are smoothed";
}

} // namespace
