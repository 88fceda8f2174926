// The key highlights as they are painted over the keyboard picture, the
// cover that hides them, and the legend under the picture.
//
// Most tests grab the real window after real key events and compare the
// picture area pixel by pixel with the decoded picture: inside a lit
// rectangle every pixel is inverted, in its four cut corners and everywhere
// else the picture is untouched.
#include "app/TForm1.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "drills/core/DrillStepper.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "look/BevelPanel.h"
#include "look/XorHighlight.h"
#include "pictures/JpegDecoder.h"
#include "support/FormFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTransform>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace drills {
// Names a rectangle in failure messages.
void PrintTo(const HighlightRect& rect, std::ostream* os) {
    *os << "Shape" << rect.id << " (" << rect.key << ")";
}
} // namespace drills

namespace {

using drills::kKeyboardLeft;
using drills::kKeyboardTop;

const QRect kPictureArea(kKeyboardLeft, kKeyboardTop, drills::kKeyboardWidth, drills::kKeyboardHeight);
const QRect kCoverArea(16, 48, 558, 201);
constexpr QRgb kNavy = 0xFF000080;

const QImage& barePicture() {
    static const QImage picture = [] {
        QFile file(QStringLiteral(":/assets/keyboard.jpg"));
        return file.open(QIODevice::ReadOnly) ? pictures::decodeJpeg(file.readAll()) : QImage();
    }();
    return picture;
}

QRect clientRect(int id) {
    const auto& r = drills::highlightRect(id);
    return QRect(r.left, r.top, r.width, r.height);
}

QRect pictureRect(int id) {
    return clientRect(id).translated(-kKeyboardLeft, -kKeyboardTop);
}

// The corner pixels a highlight leaves alone: what lies outside its 9 x 9
// corner ellipse, three pixels at each corner (the corner pixel and its two
// neighbours along the edges). A corner ellipse of 7 x 7 would leave one,
// one of 11 x 11 five.
bool inCutCorner(const QRect& rect, const QPoint& p) {
    const int dx = std::min(p.x() - rect.left(), rect.right() - p.x());
    const int dy = std::min(p.y() - rect.top(), rect.bottom() - p.y());
    return (dx == 0 && dy <= 1) || (dx == 1 && dy == 0);
}

bool lit(const QRect& rect, const QPoint& p) {
    return rect.contains(p) && !inCutCorner(rect, p);
}

// The picture as it must look with `ids` lit.
QImage expectedPicture(const std::set<int>& ids) {
    QImage expected = barePicture().copy();
    for (int id : ids) {
        const QRect rect = pictureRect(id);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (lit(rect, QPoint(x, y))) {
                    expected.setPixel(x, y, expected.pixel(x, y) ^ 0x00FFFFFF);
                }
            }
        }
    }
    return expected;
}

// Empty when both images agree on every pixel; otherwise how many pixels
// differ and where the first one is.
std::string difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return "sizes differ";
    }
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF) && count++ == 0) {
                first = QPoint(x, y);
            }
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + " pixels differ, the first at picture (" + std::to_string(first.x()) + ", " +
           std::to_string(first.y()) + ")";
}

// Yellow, or yellow blended into navy at the edges of the letters.
bool onNavyToYellow(QRgb p) {
    const int shade = qRed(p);
    return std::abs(qGreen(p) - shade) <= 1 && std::abs(qBlue(p) - (128 - shade * 128 / 255)) <= 2;
}

// ------------------------------------------------- one highlight, painted

QImage flatImage(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The three sizes of the highlight table: a plain key and the two Shifts.
class XorHighlightShape : public testing::TestWithParam<drills::HighlightRect> {};

TEST_P(XorHighlightShape, InvertsTheRectangleButItsCutCorners) {
    const QRect rect(QPoint(3, 2), QSize(GetParam().width, GetParam().height));
    QImage image = flatImage(rect.size() + QSize(6, 5), 0xFF123456);
    {
        QPainter painter(&image);
        look::paintXorHighlight(painter, rect);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = lit(rect, QPoint(x, y)) ? 0xFFEDCBA9 : 0xFF123456;
            ASSERT_EQ(image.pixel(x, y), want)
                << "pixel (" << x - rect.left() << ", " << y - rect.top() << ") of the rectangle";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, XorHighlightShape,
                         testing::Values(drills::highlightRect(1), drills::highlightRect(drills::kLeftShift),
                                         drills::highlightRect(drills::kRightShift)),
                         [](const testing::TestParamInfo<drills::HighlightRect>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(XorHighlight, PaintingEveryHighlightTwiceRestoresThePictureBitForBit) {
    ASSERT_FALSE(barePicture().isNull());
    QImage image = barePicture().copy();
    {
        QPainter painter(&image);
        for (const auto& r : drills::kHighlightRects) {
            look::paintXorHighlight(painter, pictureRect(r.id));
        }
    }
    std::set<int> all;
    for (const auto& r : drills::kHighlightRects) {
        all.insert(r.id);
    }
    EXPECT_EQ(difference(image, expectedPicture(all)), "") << "after painting once";
    {
        QPainter painter(&image);
        for (const auto& r : drills::kHighlightRects) {
            look::paintXorHighlight(painter, pictureRect(r.id));
        }
    }
    EXPECT_EQ(image, barePicture()) << "after painting twice";
}

// -------------------------------------- the keyboard view and its stepper

// What `view` paints into an image of `size` on black, through `transform`
// and within `clip` (empty: none).
QImage renderedView(const drills::KeyboardView& view, QSize size, const QTransform& transform = QTransform(),
                    const QRect& clip = QRect()) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setTransform(transform);
    if (!clip.isEmpty()) {
        painter.setClipRect(clip);
    }
    view.render(painter);
    return image;
}

class KeyboardViewRender : public testing::Test {
protected:
    QImage rendered() const { return renderedView(view, QSize(drills::kKeyboardWidth, drills::kKeyboardHeight)); }

    drills::DrillStepper stepper;
    drills::KeyboardView view{stepper, nullptr};
};

TEST_F(KeyboardViewRender, AfterHideAllHighlightsThePictureIsBare) {
    ASSERT_FALSE(barePicture().isNull());
    view.setPicture(barePicture());
    EXPECT_EQ(difference(rendered(), barePicture()), "") << "nothing lit at first";
    stepper.SetStep(285);      // colon: semicolon key and left Shift
    stepper.ShowHighlight(47); // and two more, so that four are lit
    stepper.ShowHighlight(31);
    EXPECT_EQ(difference(rendered(), expectedPicture({8, 46, 47, 31})), "");
    stepper.HideAllHighlights();
    EXPECT_EQ(rendered(), barePicture());
}

TEST_F(KeyboardViewRender, EveryRepaintStartsAgainFromThePicture) {
    view.setPicture(barePicture());
    stepper.SetStep(100);
    const QImage once = rendered();
    EXPECT_EQ(rendered(), once) << "a second paint must not undo the first";
    EXPECT_EQ(difference(once, expectedPicture({1})), "");
}

// Compacted once the first frame is up, the picture keeps its pixels in
// three bytes each, and the view draws the same; a picture of two pixels a
// device pixel (a scaled screen's) stays as it is.
TEST_F(KeyboardViewRender, CompactingKeepsThePixels) {
    view.setPicture(barePicture());
    stepper.SetStep(100);
    const QImage before = rendered();
    view.compactPicture();
    EXPECT_EQ(view.picture().format(), QImage::Format_RGB888);
    EXPECT_EQ(view.picture().convertToFormat(QImage::Format_RGB32), barePicture());
    EXPECT_EQ(difference(rendered(), before), "");
    QImage fine = barePicture().copy();
    fine.setDevicePixelRatio(2.0);
    view.setPicture(fine);
    view.compactPicture();
    EXPECT_EQ(view.picture().format(), QImage::Format_RGB32);
}

// The picture kept in three bytes a pixel is drawn as the one in four: the
// whole of it, a repaint clipped to a few caps (an odd place, not on a
// strip's bounds), one shifted by whole pixels and one stretched by 1.5
// (a screen changed under the window), with highlights lit.
struct ThreeBytePaint {
    const char* name;
    QRect clip; // empty: none
    QTransform transform;
};

void PrintTo(const ThreeBytePaint& paint, std::ostream* os) {
    *os << paint.name;
}

class ThreeBytePicture : public testing::TestWithParam<ThreeBytePaint> {
protected:
    QImage rendered(const QImage& picture) {
        view.setPicture(picture);
        return renderedView(view, QSize(drills::kKeyboardWidth, drills::kKeyboardHeight) * 2, GetParam().transform,
                            GetParam().clip);
    }

    drills::DrillStepper stepper;
    drills::KeyboardView view{stepper, nullptr};
};

TEST_P(ThreeBytePicture, IsDrawnAsTheFourBytePicture) {
    ASSERT_FALSE(barePicture().isNull());
    const QImage threeBytes = barePicture().convertToFormat(QImage::Format_RGB888);
    stepper.SetStep(285); // colon: semicolon key and left Shift
    stepper.ShowHighlight(47);
    EXPECT_EQ(difference(rendered(threeBytes), rendered(barePicture())), "");
}

INSTANTIATE_TEST_SUITE_P(
    Paints, ThreeBytePicture,
    testing::Values(ThreeBytePaint{"Whole", QRect(), QTransform()},
                    ThreeBytePaint{"ClippedToCaps", QRect(37, 61, 203, 77), QTransform()},
                    ThreeBytePaint{"ShiftedByWholePixels", QRect(5, 3, 300, 150), QTransform::fromTranslate(7, 11)},
                    ThreeBytePaint{"Stretched", QRect(), QTransform::fromScale(1.5, 1.5)}),
    [](const testing::TestParamInfo<ThreeBytePaint>& info) { return std::string(info.param.name); });

// ------------------------------------------------ the window, as it is seen

class DrillWindow : public FormFixture {
protected:
    void SetUp() override {
        ASSERT_FALSE(barePicture().isNull());
        FormFixture::SetUp();
    }

    // Keys, then the repaint they asked for, so grabs see the result.
    void type(const std::string& keys) {
        for (char c : keys) {
            QTest::keyClick(form->windowHandle(), c);
        }
        QApplication::processEvents();
    }
    void press(Qt::Key key) {
        QTest::keyClick(form->windowHandle(), key);
        QApplication::processEvents();
    }

    QImage grab() const { return form->client()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage grabbedPicture() const { return grab().copy(kPictureArea); }
    QImage grabbed(const QWidget* widget) const { return grab().copy(widget->geometry()); }

    QWidget* cover() const { return form->drillView()->Panel1(); }
    QLabel* upperPrompt() const { return child<QLabel>("Label1"); }
};

TEST_F(DrillWindow, AtStartThePictureShowsNoHighlight) {
    EXPECT_EQ(difference(grabbedPicture(), barePicture()), "");
}

// A drill brought to a step with real key events, and what must be lit.
struct LitStep {
    const char* name;
    const char* item; // the drill's menu item
    std::string keys; // typed after choosing it
    std::set<int> ids;
};

void PrintTo(const LitStep& step, std::ostream* os) {
    *os << step.name;
}

class LitStepTest : public DrillWindow, public testing::WithParamInterface<LitStep> {};

TEST_P(LitStepTest, InvertsExactlyTheLitKeys) {
    choose(GetParam().item);
    type(GetParam().keys);
    EXPECT_EQ(feedback.beeps, 0) << "the keys typed are the drill's own";
    EXPECT_EQ(difference(grabbedPicture(), expectedPicture(GetParam().ids)), "");
}

// What the window really shows, read back from its backing store: a
// keystroke repaints only the key caps that changed, and what stays on
// screen from earlier paints must still be right.
TEST_P(LitStepTest, TheWindowOnScreenShowsExactlyTheLitKeys) {
    choose(GetParam().item);
    type(GetParam().keys);
    const QPoint client = form->client()->mapTo(form.get(), QPoint(0, 0));
    const QImage screen = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(difference(screen.copy(kPictureArea.translated(client)), expectedPicture(GetParam().ids)), "");
}

INSTANTIATE_TEST_SUITE_P(Steps, LitStepTest,
                         testing::Values(LitStep{"drill1_A", "asd", "", {1}},
                                         // after a correct key the previous key is dark again
                                         LitStep{"drill1_S_after_a", "asd", "a", {2}},
                                         LitStep{"drill3_slash_after_seven_keys", "zxc", "zxcvm,.", {24}},
                                         LitStep{"drill7_underscore_with_left_shift", "N16", "", {41, 46}},
                                         LitStep{"drill7_colon_step285", "N16", "_+{}", {8, 46}},
                                         LitStep{"drill8_exclamation_with_right_shift", "N17", "", {31, 47}},
                                         LitStep{"drill8_percent_with_right_shift", "N17", "!@#$", {35, 47}},
                                         LitStep{"drill8_asterisk_with_left_shift", "N17", "!@#$%^&", {38, 46}}),
                         [](const testing::TestParamInfo<LitStep>& info) { return std::string(info.param.name); });

TEST_F(DrillWindow, TheKeyboardViewRendersWhatTheWindowShows) {
    choose("N16");
    type("_+{}");
    QImage rendered(drills::kKeyboardWidth, drills::kKeyboardHeight, QImage::Format_RGB32);
    {
        QPainter painter(&rendered);
        form->drillView()->Image1()->render(painter);
    }
    EXPECT_EQ(rendered, grabbedPicture());
}

// Qt's pooled worker threads of this process, by the name Qt gives them.
int pooledThreads() {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) {
            ++count;
        }
    }
    return count;
}

// A fast typist's keys come faster than the window repaints, so one repaint
// covers the caps of many keys: a dirty region of many rectangles. Painted
// through such a clip the picture went span by span to Qt's pooled worker
// threads; it must not need them.
TEST_F(DrillWindow, OneRepaintOfManyKeyCapsStartsNoPooledThread) {
    ASSERT_EQ(pooledThreads(), 0);
    choose("N16");
    type("_+{}");
    QRegion caps;
    for (const drills::HighlightRect& r : drills::kHighlightRects) {
        caps += pictureRect(r.id);
    }
    ASSERT_GT(caps.rectCount(), 1);
    form->drillView()->Image1()->update(caps);
    QApplication::processEvents();
    EXPECT_EQ(pooledThreads(), 0);
    EXPECT_EQ(difference(grabbedPicture(), expectedPicture({8, 46})), "");
}

TEST_F(DrillWindow, AWrongKeyLeavesTheHighlightAsItIs) {
    choose("N16");
    type("-"); // underscore is asked; minus alone is wrong
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(difference(grabbedPicture(), expectedPicture({41, 46})), "");
}

// ------------------------------------------------------------- the cover

TEST_F(DrillWindow, CoverHidesThePictureAndEveryHighlight) {
    choose("N16");
    type("_+{}"); // colon: semicolon key and left Shift lit
    press(Qt::Key_F2);
    ASSERT_TRUE(cover()->isVisible());
    const QImage shot = grab();
    ASSERT_EQ(cover()->geometry(), kCoverArea);

    // Navy wherever a highlight is lit; the caption lies between them.
    for (int id : {8, 46}) {
        const QRect rect = clientRect(id);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                ASSERT_EQ(shot.pixel(x, y), kNavy) << "Shape" << id << " at client (" << x << ", " << y << ")";
            }
        }
    }
    // Lowered outer bevel: dark along the top and left, light along the
    // bottom and right.
    const QRect c = kCoverArea;
    EXPECT_EQ(shot.pixel(c.left() + 100, c.top()), qRgb(128, 128, 128));
    EXPECT_EQ(shot.pixel(c.left(), c.top() + 100), qRgb(128, 128, 128));
    EXPECT_EQ(shot.pixel(c.left() + 100, c.bottom()), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(c.right(), c.top() + 100), qRgb(255, 255, 255));

    // The caption: yellow, centred on the cover, nothing else but navy.
    QRect yellow;
    int other = 0;
    for (int y = c.top() + 1; y < c.bottom(); ++y) {
        for (int x = c.left() + 1; x < c.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (p == kNavy) {
                continue;
            }
            if (onNavyToYellow(p)) {
                yellow |= QRect(x, y, 1, 1);
            } else {
                ++other;
            }
        }
    }
    EXPECT_EQ(other, 0) << "pixels that are neither navy nor caption";
    ASSERT_FALSE(yellow.isEmpty()) << "no caption";
    EXPECT_NEAR(yellow.center().x(), c.center().x(), 3);
    EXPECT_NEAR(yellow.center().y(), c.center().y(), 3);
    EXPECT_GT(yellow.width(), 150) << "nine characters of 24 pixels";
    EXPECT_LE(yellow.height(), 26);

    const QFont font = cover()->font();
    EXPECT_EQ(font.pixelSize(), 24);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(QFontInfo(font).family().contains(QStringLiteral("Kai"))) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(static_cast<look::BevelPanel*>(cover())->caption(), QStringLiteral("我想试试,不用提示!"));
}

TEST_F(DrillWindow, UnderTheCoverTheDrillGoesOnAndF1ShowsTheCurrentKey) {
    choose("N16");
    type("_+{}");
    const QImage coveredColon = [this] {
        press(Qt::Key_F2);
        return grab().copy(kCoverArea);
    }();
    const QImage promptBefore = grabbed(upperPrompt());

    type(":"); // step 286: double quote, apostrophe key with left Shift
    EXPECT_EQ(feedback.beeps, 0);
    EXPECT_EQ(upperPrompt()->text(), QStringLiteral("\""));
    EXPECT_TRUE(upperPrompt()->isVisible());
    EXPECT_NE(grabbed(upperPrompt()), promptBefore) << "the prompt above the cover shows the new key";
    EXPECT_EQ(grab().copy(kCoverArea), coveredColon) << "nothing of the new highlight shows through";

    press(Qt::Key_F1);
    EXPECT_FALSE(cover()->isVisible());
    EXPECT_EQ(difference(grabbedPicture(), expectedPicture({45, 46})), "");
}

TEST_F(DrillWindow, PromptsStayVisibleAboveTheCover) {
    choose("N17");
    press(Qt::Key_F2);
    const QImage shot = grab();
    for (QLabel* label : {upperPrompt(), child<QLabel>("Label2")}) {
        ASSERT_TRUE(label->isVisible()) << label->objectName().toStdString();
        EXPECT_FALSE(label->geometry().intersects(kCoverArea)) << label->objectName().toStdString();
        EXPECT_EQ(label->text(), QStringLiteral("!"));
        bool yellow = false;
        const QRect g = label->geometry();
        for (int y = g.top(); y <= g.bottom() && !yellow; ++y) {
            for (int x = g.left(); x <= g.right() && !yellow; ++x) {
                yellow = shot.pixel(x, y) == qRgb(255, 255, 0);
            }
        }
        EXPECT_TRUE(yellow) << label->objectName().toStdString() << " shows no yellow";
    }
}

// F2 while the cover is shown and F1 while it is hidden change nothing.
TEST_F(DrillWindow, RepeatedFunctionKeysChangeNothing) {
    choose("N17");
    const QImage uncovered = grab();
    press(Qt::Key_F1);
    EXPECT_FALSE(cover()->isVisible());
    EXPECT_EQ(grab(), uncovered) << "F1 with the cover hidden";

    press(Qt::Key_F2);
    const QImage covered = grab();
    EXPECT_NE(covered, uncovered);
    press(Qt::Key_F2);
    EXPECT_TRUE(cover()->isVisible());
    EXPECT_EQ(grab(), covered) << "F2 with the cover shown";

    press(Qt::Key_F1);
    EXPECT_EQ(grab(), uncovered) << "F1 takes the cover away again";
    EXPECT_EQ(feedback.beeps, 0) << "function keys are no drill keys";
}

// ------------------------------------------------------------- the legend

enum class Ink { Yellow, White };

struct LegendLabel {
    const char* objectName;
    const char* text;
    QPoint topLeft;
    Ink ink;
};

void PrintTo(const LegendLabel& label, std::ostream* os) {
    *os << label.objectName;
}

class LegendTest : public DrillWindow, public testing::WithParamInterface<LegendLabel> {};

TEST_P(LegendTest, SitsUnderThePictureIn13PixelSong) {
    const LegendLabel& want = GetParam();
    QLabel* found = nullptr;
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text() == QString::fromUtf8(want.text)) {
            ASSERT_EQ(found, nullptr) << "two labels say " << want.text;
            found = label;
        }
    }
    ASSERT_NE(found, nullptr) << "no label says " << want.text;
    EXPECT_EQ(found->objectName().toStdString(), want.objectName);
    EXPECT_TRUE(found->isVisible());
    EXPECT_EQ(found->pos(), want.topLeft);
    EXPECT_EQ(found->font().pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(found->font()).family().contains(QStringLiteral("Ming")))
        << QFontInfo(found->font()).family().toStdString();

    // The text is drawn in its colour. The window is purple (no green), so
    // every pixel with much green is ink; on the way from purple, yellow
    // loses its blue and white gains it.
    const QImage shot = grabbed(found);
    int inked = 0;
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qGreen(p) < 128) {
                continue;
            }
            ++inked;
            const bool yellow = qBlue(p) <= 64;
            const bool white = qBlue(p) >= 192;
            wrong += (want.ink == Ink::Yellow ? yellow : white) ? 0 : 1;
        }
    }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(wrong, 0) << "ink pixels of the wrong colour";
}

INSTANTIATE_TEST_SUITE_P(Labels, LegendTest,
                         testing::Values(LegendLabel{"Label5", "F1", {16, 256}, Ink::Yellow},
                                         LegendLabel{"Label6", "显示图片", {40, 256}, Ink::White},
                                         LegendLabel{"Label7", "F2", {104, 256}, Ink::Yellow},
                                         LegendLabel{"Label8", "取消图片", {128, 256}, Ink::White}),
                         [](const testing::TestParamInfo<LegendLabel>& info) {
                             return std::string(info.param.objectName);
                         });

} // namespace
