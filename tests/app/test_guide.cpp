// The guidance the menus give: the finger chart view and its picture, and
// the help and about texts, each shown after one beep.
#include "app/BuildSettings.h"
#include "app/PostureChart.h"
#include "app/TForm1.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "look/BevelPanel.h"
#include "pictures/JpegDecoder.h"
#include "support/FormFixture.h"
#include "tools/drawpictures/CapShares.h"
#include "tools/drawpictures/JpegMarkers.h"
#include "tools/drawpictures/PictureColours.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Shared by the text tests and the chart tests, which take one string from state() before a menu
// choice and another after it. Equal strings mean the choice had no side effect that the string
// records.
class Guide : public FormFixture {
protected:
    // Everything a guide item could change, in one comparable string.
    QString state() const {
        // The parts come in a fixed order, so two snapshots differ only where the window does.
        // Recorded feedback is part of the string: a test that expects a beep or message has to
        // clear feedback.events before it compares.
        QStringList parts;
        for (QWidget* panel : {form->Panel1(), form->Panel2(), form->Panel3(), form->Panel4()}) {
            // isVisible() stays true for a panel that another one merely covers, so the sign tells
            // shown from hidden and not which panel is in front.
            parts << panel->objectName() + (panel->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
        }
        for (QAction* a : form->findChildren<QAction*>()) {
            if (a->isChecked()) {
                parts << QStringLiteral("checked ") + a->objectName();
            }
        }
        // focusWidget() is null when nothing in the application has the focus, hence the fallback
        // word.
        QWidget* focus = QApplication::focusWidget();
        parts << QStringLiteral("focus ") + (focus != nullptr ? focus->objectName() : QStringLiteral("none"));
        for (int k = 0; k < freepractice::FreePracticeSheet::kRows; ++k) {
            parts << form->sheet()->row(k)->text();
        }
        // Appends each event as its own part; with no events the string simply ends after the row
        // texts.
        parts << feedback.events;
        return parts.join(QLatin1Char('|'));
    }
};

// ------------------------------------------------------------ help and about

struct TextCase {
    // Becomes part of the test's name, so it must be unique among the cases and use only letters
    // and digits.
    const char* name;
    const char* item;
    // The expected message cut at its line separators, which are not part of the entries.
    QStringList lines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// QStringLiteral takes only literals, so the char constants from the build settings are converted
// here at run time.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The order matters: HelpText reads the second line of the first entry, so Help has to stay in
// front.
std::vector<TextCase> textCases() {
    return {
        {"Help",
         "N7",
         {
             QStringLiteral("    本软件是一个专门训练键盘指法的学习软件。特别适用于"),
             QStringLiteral("刚学电脑打字或想把指法练熟的朋友,感谢您使用！"),
             QStringLiteral("    软件有以下功能特点："),
             QStringLiteral("    一、界面简洁明了，容易使用，纯免费绿色软件。"),
             QStringLiteral("    二、软件设置了分组练习，循序渐进，并有键盘提示。"),
             QStringLiteral("    三、软件提供自由练习功能，您可以看稿或自由练习。"),
             QStringLiteral("    四、软件有测试功能，试试您学习的程度，学得如何。"),
             QStringLiteral("    五、欢迎提出宝贵的意见，以便软件做得更好。"),
             QStringLiteral("        我的E-mail:") + utf8(app::kEmail),
         }},
        {"About",
         "N22",
         {
             QStringLiteral("软件名:键韵V3.0"),
             QStringLiteral("程序设计:") + utf8(app::kAuthor),
             QStringLiteral("网址:") + utf8(app::kWebAddress),
             QStringLiteral("E-mail:") + utf8(app::kEmail),
         }},
    };
}

class GuideText : public Guide, public testing::WithParamInterface<TextCase> {};

TEST_P(GuideText, IsShownLineByLineAfterOneBeepAndChangesNothingElse) {
    const TextCase& c = GetParam();
    // Opening the sheet and typing a letter gives the snapshot a row text and a focus that a badly
    // behaved message could disturb.
    choose("N21");
    // The key goes to the window and not to a row, so Qt delivers it to whichever widget has the
    // focus, here the first row.
    QTest::keyClick(form->windowHandle(), 'w');
    const QString before = state();

    choose(c.item);
    // Stops the test here because both entries are indexed below. Exactly two also means that
    // opening the sheet and typing recorded nothing, which the final comparison relies on as well.
    ASSERT_EQ(feedback.events.size(), 2) << feedback.events.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(feedback.events[0], QStringLiteral("beep"));
    ASSERT_TRUE(feedback.events[1].startsWith(QStringLiteral("message:")));
    // The prefix "message:" is 8 characters long, so the shown text starts at index 8.
    const QString text = feedback.events[1].mid(8);
    // Lines are separated by a carriage return (13) alone. One at the end would make split() yield
    // an extra empty line and upset the count below.
    EXPECT_FALSE(text.endsWith(QChar(13)));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
    const QStringList shown = text.split(QChar(13));
    // Must hold before the loop, which uses the index of a shown line to read c.lines too.
    ASSERT_EQ(shown.size(), c.lines.size()) << text.toStdString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].toStdString(), c.lines[i].toStdString()) << "line " << i + 1;
    }

    // Apart from the beep and the message, the window is as it was.
    feedback.events.clear();
    EXPECT_EQ(state(), before);
}

INSTANTIATE_TEST_SUITE_P(Items, GuideText, testing::ValuesIn(textCases()),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Checks the expected table itself, so that nobody evens out the punctuation there; GuideText then
// holds the program to it. The line is copied because the vector from textCases() is gone at the
// end of that statement.
TEST(HelpText, SecondLineMixesANarrowCommaWithAFullWidthExclamationMark) {
    // The one line whose punctuation differs from its neighbours.
    const QString line = textCases()[0].lines[1];
    EXPECT_TRUE(line.contains(QLatin1Char(',')));
    EXPECT_FALSE(line.contains(QChar(0xFF0C)));
    EXPECT_TRUE(line.endsWith(QChar(0xFF01)));
    EXPECT_FALSE(line.startsWith(QLatin1Char(' ')));
}

// ------------------------------------------------------------ the chart view

TEST_F(Guide, ChartViewIsAPurplePanelFilledByThePictureAtItsTopLeft) {
    app::PostureChart& chart = *form->chart();
    look::BevelPanel* panel = chart.Panel3();
    EXPECT_EQ(panel->geometry(), QRect(6, 8, 580, 273));
    EXPECT_EQ(panel->outerBevel(), look::BevelPanel::Bevel::None);
    EXPECT_EQ(panel->innerBevel(), look::BevelPanel::Bevel::None);
    EXPECT_EQ(panel->background(), QColor(128, 0, 128));
    // The picture is 269 high in a panel of 273, which leaves rows 269 to 272 to the panel's
    // background.
    EXPECT_EQ(child("Image3")->geometry(), QRect(0, 0, 580, 269));

    choose("N6");
    QFile file(QStringLiteral(":/assets/posture.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Decoding the same resource gives the expected pixels, so the test needs no colours of its
    // own and survives a redrawn picture of the same size.
    const QImage picture = pictures::decodeJpeg(file.readAll());
    ASSERT_EQ(picture.size(), QSize(580, 269));
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(580, 273));
    // The four corners and a point near the middle. Exact equality at the far corners, 579 = 580 -
    // 1 and 268 = 269 - 1, shows that the picture is neither scaled nor shifted.
    for (const QPoint p : {QPoint(0, 0), QPoint(579, 0), QPoint(290, 134), QPoint(0, 268), QPoint(579, 268)}) {
        EXPECT_EQ(QColor(shown.pixel(p)), QColor(picture.pixel(p))) << p.x() << "," << p.y();
    }
    // The four rows of purple below the picture.
    for (int y = 269; y < 273; ++y) {
        for (const int x : {0, 290, 579}) {
            EXPECT_EQ(QColor(shown.pixel(x, y)), QColor(128, 0, 128)) << x << "," << y;
        }
    }
}

TEST_F(Guide, ChoosingTheChartTwiceChangesNothingTheSecondTime) {
    choose("N21");
    QTest::keyClick(form->windowHandle(), 'q');
    choose("N11");
    choose("N6");
    // Taken without clearing the feedback, so the second choice may not add a beep or message
    // either, nor empty the row that holds the typed letter.
    const QString once = state();
    choose("N6");
    EXPECT_EQ(state(), once);
    EXPECT_TRUE(form->Panel3()->isVisible());
    EXPECT_FALSE(form->Panel4()->isVisible());
    // The sheet is still shown beneath the chart; choosing the chart covers it and does not hide
    // it.
    EXPECT_TRUE(form->Panel2()->isVisible());
}

// ------------------------------------------------------------ the picture

QByteArray postureBytes() {
    // Gives an empty array when the resource cannot be opened, so callers have to check the bytes
    // or the decoded size before going on.
    QFile file(QStringLiteral(":/assets/posture.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PosturePicture, IsABaselineJfifPictureOf580By269) {
    const QByteArray bytes = postureBytes();
    ASSERT_FALSE(bytes.isEmpty());
    const QImage picture = pictures::decodeJpeg(bytes);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(580, 269));

    const drawpictures::JpegMarkers markers = drawpictures::readJpegMarkers(bytes);
    ASSERT_TRUE(markers.startsWithSoi) << "no SOI";
    ASSERT_FALSE(markers.segments.empty());
    // Markers are held as their second byte, without the leading 0xFF: 0xE0 here is APP0, and 0xC0
    // below is the baseline frame header.
    EXPECT_EQ(markers.segments.front(), 0xE0) << "APP0 must follow SOI";
    EXPECT_TRUE(markers.jfifFirst) << "the APP0 segment must say JFIF";
    EXPECT_TRUE(markers.scan.has_value()) << "no scan";
    // Also guards the front() call that follows, which needs a non-empty list.
    ASSERT_EQ(markers.frameMarkers.size(), 1u);
    EXPECT_EQ(markers.frameMarkers.front(), 0xC0)
        << "frame marker 0xFF" << std::hex << markers.frameMarkers.front() << " is not baseline";
}

// The finger table of the chart, by the keys' names in the highlight table.
// Little fingers keep the ground colour, as every key outside the table does.
struct FingerCase {
    const char* name;
    drawpictures::Rgb colour;
    // Has to match the names in drills::kHighlightRects letter for letter, for example "comma" and
    // not ",".
    std::vector<const char*> keys;
};

void PrintTo(const FingerCase& c, std::ostream* os) {
    *os << c.name;
}

// Both hands share one colour per finger. An index finger serves two columns of four keys, so its
// cases list eight keys where the other coloured fingers list four.
std::vector<FingerCase> fingerCases() {
    using namespace drawpictures;
    return {
        {"LeftLittle", kChartGround, {"1", "Q", "A", "Z"}},
        {"LeftRing", kChartRingFinger, {"2", "W", "S", "X"}},
        {"LeftMiddle", kChartMiddleFinger, {"3", "E", "D", "C"}},
        {"LeftIndex", kChartIndexFinger, {"4", "5", "R", "T", "F", "G", "V", "B"}},
        {"RightIndex", kChartIndexFinger, {"6", "7", "Y", "U", "H", "J", "N", "M"}},
        {"RightMiddle", kChartMiddleFinger, {"8", "I", "K", "comma"}},
        {"RightRing", kChartRingFinger, {"9", "O", "L", "period"}},
        {"RightLittle",
         kChartGround,
         {"0", "minus", "equals", "P", "left bracket", "right bracket", "semicolon", "apostrophe", "slash"}},
        {"ShiftKeys", kChartGround, {"left Shift", "right Shift"}},
    };
}

// Compares the characters, not the pointers. The result points into the table itself, because the
// loop variable is a reference; an unknown name gives null, which the caller must check.
const drills::HighlightRect* highlightNamed(const char* key) {
    for (const drills::HighlightRect& rect : drills::kHighlightRects) {
        if (std::string_view(rect.key) == key) {
            return &rect;
        }
    }
    return nullptr;
}

// The mean colour of the plain cap face of a key: a 5 x 5 patch near the
// upper left corner of its highlight rectangle, clear of the legend.
QColor capFace(const QImage& chart, const drills::HighlightRect& rect) {
    const QRect patch = drawpictures::chartFacePatch(rect);
    int r = 0;
    int g = 0;
    int b = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, so the loops
    // need <= to cover all 25 pixels of a 5 x 5 patch.
    for (int y = patch.top(); y <= patch.bottom(); ++y) {
        for (int x = patch.left(); x <= patch.right(); ++x) {
            const QRgb p = chart.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    // Integer division rounds down, so each channel of the mean is less than one step too low,
    // which is small beside the tolerance of 30 used below.
    const int n = patch.width() * patch.height();
    return QColor(r / n, g / n, b / n);
}

// Straight-line distance in RGB space. Channel differences of 10, 20 and 20 give sqrt(100 + 400 +
// 400) = 30, which just fails the limit in FingerColour.
double distance(const QColor& c, const drawpictures::Rgb& want) {
    return std::hypot(c.red() - want.red, c.green() - want.green, c.blue() - want.blue);
}

class FingerColour : public testing::TestWithParam<FingerCase> {};

TEST_P(FingerColour, EveryKeyOfTheFingerShowsItsColour) {
    const FingerCase& c = GetParam();
    const QImage chart = pictures::decodeJpeg(postureBytes());
    // Ends the case if the picture did not load or has another size, before any patch is read from
    // it.
    ASSERT_EQ(chart.size(), QSize(drawpictures::kChartWidth, drawpictures::kChartHeight));
    const drawpictures::Rgb classes[] = {drawpictures::kChartGround, drawpictures::kChartIndexFinger,
                                         drawpictures::kChartMiddleFinger, drawpictures::kChartRingFinger};
    for (const char* key : c.keys) {
        const drills::HighlightRect* rect = highlightNamed(key);
        // A misspelt key name ends the test for this finger, so the keys after it are not looked
        // at until the name is put right.
        ASSERT_NE(rect, nullptr) << key;
        const QColor face = capFace(chart, *rect);
        // Nearest of the four chart colours, and near it in absolute terms.
        const drawpictures::Rgb* nearest = &classes[0];
        for (const drawpictures::Rgb& candidate : classes) {
            // The strict comparison keeps the earlier colour on a tie, so the order of classes
            // decides between equally near ones.
            if (distance(face, candidate) < distance(face, *nearest)) {
                nearest = &candidate;
            }
        }
        EXPECT_TRUE(nearest->red == c.colour.red && nearest->green == c.colour.green && nearest->blue == c.colour.blue)
            << key << " shows " << face.name().toStdString();
        // Being nearest is not enough: a face far from all four colours still has a nearest one,
        // and this limit rejects it.
        EXPECT_LT(distance(face, c.colour), 30.0) << key << " shows " << face.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, FingerColour, testing::ValuesIn(fingerCases()),
                         [](const testing::TestParamInfo<FingerCase>& info) { return std::string(info.param.name); });

} // namespace
