// The classic look, read back as pixels from the rendered widgets: the
// scheme's colours on what Qt draws itself (menu bar, popups, message boxes),
// small Song text drawn solid from the font's bitmap strikes, and the test
// rows' Latin, which tells l from 1 and keeps every typed character under its
// reference twin.
#include "support/FormFixture.h"

#include "desktop/MessageBox.h"
#include "drills/DrillView.h"
#include "look/DeferredIconEngine.h"
#include "look/Fonts.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestPassages.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const QColor kButtonFace(212, 208, 200);
const QColor kNavy(10, 36, 106);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

// How many pixels of rect in image have exactly colour.
int countColour(const QImage& image, const QRect& rect, const QColor& colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
        }
    }
    return count;
}

// A control's text in rect of image: the pixels in the ink colour, and those
// that are neither ink nor the ground beneath.
struct InkCount {
    int ink = 0;
    int other = 0;
};

InkCount countInk(const QImage& image, const QRect& rect, const QColor& ink, const QColor& ground) {
    InkCount n;
    n.ink = countColour(image, rect, ink);
    const int grounds = ground == ink ? 0 : countColour(image, rect, ground);
    n.other = rect.width() * rect.height() - n.ink - grounds;
    return n;
}

using ClassicScheme = FormFixture;

TEST_F(ClassicScheme, MenuBarWearsTheButtonFace) {
    QMenuBar* bar = form->menuBar();
    const QImage shot = bar->grab().toImage();
    // Right of the last menu title the bar is empty.
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 20, shot.height() / 2)), kButtonFace);
}

TEST_F(ClassicScheme, OpenMenuHasTheButtonFaceAndANavySelectionWithWhiteText) {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("N2"));
    ASSERT_NE(menu, nullptr);
    menu->popup(form->mapToGlobal(QPoint(60, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* selected = menu->actions().at(3);
    menu->setActiveAction(selected);
    QApplication::processEvents();
    const QImage shot = menu->grab().toImage();
    const QRect item = menu->actionGeometry(selected).adjusted(3, 1, -3, -1);
    const QRect other = menu->actionGeometry(menu->actions().at(1)).adjusted(3, 1, -3, -1);
    menu->hide();

    const int area = item.width() * item.height();
    const int navy = countColour(shot, item, kNavy);
    const int white = countColour(shot, item, kWhite);
    EXPECT_GT(navy, area / 2) << "the selected item is navy";
    EXPECT_GT(white, 20) << "its caption is white";
    EXPECT_EQ(navy + white, area) << "nothing but navy and white: the caption is drawn without grey edges";
    EXPECT_GT(countColour(shot, other, kButtonFace), other.width() * other.height() / 2)
        << "an unselected item lies on the button face";
}

// A menu bar too narrow for its menus shows its extension arrow exactly as
// the Windows style draws it, although the arrow is read only when drawn.
TEST(ClassicStyle, DrawsTheExtensionArrowOfANarrowMenuBarAsTheWindowsStyle) {
    const auto narrowBar = [](QStyle* style) {
        auto window = std::make_unique<QMainWindow>();
        window->setStyle(style);
        window->menuBar()->setStyle(style);
        for (const char* title : {"文件", "教程", "练习", "测试", "关于", "更多", "其他"}) {
            window->menuBar()->addMenu(QString::fromUtf8(title));
        }
        window->setFixedSize(90, 60);
        window->show();
        QApplication::processEvents();
        auto* arrow = window->menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        return std::pair{std::move(window), arrow};
    };
    ASSERT_TRUE(QApplication::style()->inherits("look::ClassicStyle")) << "the program's style";
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    const auto [classicWindow, classicArrow] = narrowBar(QApplication::style());
    const auto [windowsWindow, windowsArrow] = narrowBar(windows.get());
    ASSERT_NE(classicArrow, nullptr);
    ASSERT_NE(windowsArrow, nullptr);
    ASSERT_TRUE(classicArrow->isVisible()) << "the bar is too narrow for its menus";
    EXPECT_FALSE(classicArrow->icon().isNull());
    const QImage classic = classicArrow->grab().toImage();
    EXPECT_EQ(classic, windowsArrow->grab().toImage());
    EXPECT_LT(countColour(classic, classic.rect(), kButtonFace), classic.width() * classic.height())
        << "an arrow is drawn on the button face";
}

// The deferred icon is made once, when first drawn or measured, for every
// copy of it; holding it, and asking whether it is null, makes nothing.
TEST(ClassicStyle, AnExtensionArrowIsMadeOnlyWhenFirstDrawnAndOnce) {
    int made = 0;
    const QIcon arrow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon counted(new look::DeferredIconEngine([&made, arrow] {
        ++made;
        return arrow;
    }));
    QToolButton holder;
    holder.setIcon(counted);
    const QIcon copy = counted;
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 0);
    const QPixmap drawn = copy.pixmap(16, 16);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(counted.actualSize(QSize(16, 16)), drawn.size());
    EXPECT_EQ(holder.icon().pixmap(16, 16).toImage(), drawn.toImage());
    EXPECT_EQ(made, 1) << "made once for every copy";
}

TEST(ClassicToolTip, HintsAreSmallSongOnThePaleYellow) {
    const QFont font = QToolTip::font();
    EXPECT_TRUE(QFontInfo(font).family().contains(QStringLiteral("UMing"), Qt::CaseInsensitive))
        << QFontInfo(font).family().toStdString();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
    EXPECT_EQ(QApplication::palette().color(QPalette::ToolTipBase), QColor(255, 255, 225));
}

TEST(ClassicMessageBox, WearsTheButtonFace) {
    std::unique_ptr<QMessageBox> box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
    box->adjustSize();
    const QImage shot = box->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 2)), kButtonFace);
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 3, shot.height() / 2)), kButtonFace);
}

// Text drawn white on black at the image's own resolution.
QImage drawText(const QFont& font, const QString& text) {
    QImage image(font.pixelSize() * (text.size() + 2), font.pixelSize() * 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(font.pixelSize() / 2, font.pixelSize() * 3 / 2, text);
    return image;
}

struct Coverage {
    int solid = 0;   // pixels of full ink
    int partial = 0; // pixels between ink and background
};

Coverage coverage(const QImage& image) {
    Coverage c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            c.solid += grey == 255 ? 1 : 0;
            c.partial += grey > 0 && grey < 255 ? 1 : 0;
        }
    }
    return c;
}

// The lit pixels of image, cut to their bounding box, one string per row.
std::vector<std::string> inkRows(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 127) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    std::vector<std::string> rows;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        std::string row;
        for (int x = box.left(); x <= box.right(); ++x) {
            row += qGray(image.pixel(x, y)) > 127 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// 显 as AR PL UMing's 12 pixel strike draws it. The outline, rendered
// without smoothing, comes out one pixel wider and with other strokes.
const std::vector<std::string> kXianStrike12{
    ".########.", ".#......#.", ".########.", ".#......#.", ".########.", "..........",
    "#..#..#..#", ".#.#..#.#.", ".#.#..#.#.", "...#..#...", "##########",
};

TEST(SongStrikes, TwelvePixelSongIsTheFontsOwnBitmap) {
    const QFont font = look::songFont(12);
    ASSERT_TRUE(QFontInfo(font).family().contains(QStringLiteral("UMing"))) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(inkRows(drawText(font, QStringLiteral("显"))), kXianStrike12);
}

TEST(SongStrikes, SongFromElevenToSixteenPixelsIsSolid) {
    const QString text = QStringLiteral("显示图片您还没选择练习,请选择!程序设计:www.example.org F3");
    for (int pixels = look::kFirstStrikePixels; pixels <= look::kLastStrikePixels; ++pixels) {
        for (bool bold : {false, true}) {
            const Coverage c = coverage(drawText(look::songFont(pixels, bold), text));
            EXPECT_GT(c.solid, 100) << pixels << " px";
            EXPECT_EQ(c.partial, 0) << pixels << " px" << (bold ? " bold" : "") << ": no grey edge pixels";
        }
    }
}

TEST(SongStrikes, LargerSongAndKaiStaySmooth) {
    struct Case {
        const char* name;
        QFont font;
    };
    const Case cases[] = {{"Song 19", look::songFont(19)},
                          {"Song 21", look::songFont(21)},
                          {"Song 29 bold", look::songFont(29, true)},
                          {"Kai 24 bold", look::kaiFont(24, true)},
                          {"rows 19", look::rowFont(19)}};
    for (const Case& c : cases) {
        EXPECT_GT(coverage(drawText(c.font, QStringLiteral("练习测试Ag"))).partial, 20) << c.name;
    }
}

// The ink of a label or field on its background: every pixel is either the
// background or the text colour, so the strokes are solid.
struct InkCase {
    const char* name;
    const char* text; // what the control must show, to be sure of the control
    QColor ink;
};

using SolidText = FormFixture;

TEST_F(SolidText, SmallLabelsAreDrawnInTheirColourAndNothingBetween) {
    choose("N8"); // the test view, for its tool bar; the drill view lies beneath
    const InkCase cases[] = {
        {"Label13", "F3 退出测试", kYellow},
        {"Label11", "错误:", kWhite},
        {"jishu1", "0", kYellow},
    };
    for (const InkCase& c : cases) {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        const QImage shot = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const InkCount n = countInk(shot, shot.rect(), c.ink, QColor(shot.pixel(0, 0)));
        EXPECT_GT(n.ink, 10) << c.name;
        EXPECT_EQ(n.other, 0) << c.name << ": pixels neither ink nor ground";
    }
}

TEST_F(SolidText, DrillViewLegendsAndStatusAreSolid) {
    const InkCase cases[] = {
        {"Label5", "F1", kYellow},
        {"Label6", "显示图片", kWhite},
        {"Label7", "F2", kYellow},
        {"Label8", "取消图片", kWhite},
        {"Label9", "您还没选择练习,请选择!", kWhite},
        {"zuozhe", "程序设计:", kWhite},
    };
    const QImage client = form->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor purple(128, 0, 128);
    for (const InkCase& c : cases) {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        const InkCount n = countInk(client, label->geometry(), c.ink, purple);
        EXPECT_GT(n.ink, 10) << c.name;
        EXPECT_EQ(n.other, 0) << c.name << ": pixels neither ink nor purple";
    }
}

// --- The rows' Latin ---

class RowLatin : public FormFixture {
protected:
    typingtests::TestView& view() { return *form->testView(); }

    // Which columns of widget's picture hold any ink (anything but its
    // background, read at the left edge).
    static std::vector<bool> inkColumns(QWidget* widget) {
        const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ground = shot.pixel(0, 0);
        std::vector<bool> columns(static_cast<std::size_t>(shot.width()), false);
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = 0; y < shot.height(); ++y) {
                if (shot.pixel(x, y) != ground) {
                    columns[static_cast<std::size_t>(x)] = true;
                }
            }
        }
        return columns;
    }

    QImage rowPicture(const QString& text) {
        view().richEdit(0)->setText(text);
        return view().richEdit(0)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// How far each pixel lies from the picture's background (its top-left
// pixel), 0 to 255: the ink of a glyph, whatever its colour.
std::vector<int> inkLevels(const QImage& picture) {
    const QRgb ground = picture.pixel(0, 0);
    std::vector<int> levels;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            levels.push_back(std::max({std::abs(qRed(p) - qRed(ground)), std::abs(qGreen(p) - qGreen(ground)),
                                       std::abs(qBlue(p) - qBlue(ground))}));
        }
    }
    return levels;
}

// The share of two glyphs' ink that differs: 0 for the same glyph, 1 for
// glyphs that share no ink. UMing's l and 1 share most of theirs (a third of
// it differs at 19 px, a fifth at 29 px bold); Inconsolata's, under half.
double inkDifference(const QImage& a, const QImage& b) {
    const std::vector<int> la = inkLevels(a);
    const std::vector<int> lb = inkLevels(b);
    long long differ = 0;
    long long ink = 0;
    for (std::size_t i = 0; i < la.size() && i < lb.size(); ++i) {
        differ += std::abs(la[i] - lb[i]);
        ink += std::max(la[i], lb[i]);
    }
    return ink == 0 ? 0.0 : static_cast<double>(differ) / static_cast<double>(ink);
}

// Ink in the middle ninth of a glyph's ink box: a slashed or dotted zero has
// some, a letter O none.
int centreInk(const QImage& picture) {
    const std::vector<int> levels = inkLevels(picture);
    const auto at = [&](int x, int y) { return levels[static_cast<std::size_t>(y * picture.width() + x)]; };
    QRect box;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (at(x, y) > 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    const QRect centre(box.x() + box.width() / 3, box.y() + box.height() / 3, box.width() / 3, box.height() / 3);
    int ink = 0;
    for (int y = centre.top(); y <= centre.bottom(); ++y) {
        for (int x = centre.left(); x <= centre.right(); ++x) {
            ink += at(x, y) > 128 ? 1 : 0;
        }
    }
    return ink;
}

// l and 1 differ in most of their ink; 0 carries a mark inside that O lacks.
void expectLookAlikesApart(const std::function<QImage(const char*)>& picture, const std::string& where) {
    EXPECT_GT(inkDifference(picture("l"), picture("1")), 0.4) << where << ": l and 1";
    EXPECT_GT(centreInk(picture("0")), 0) << where << ": 0 has nothing inside";
    EXPECT_EQ(centreInk(picture("O")), 0) << where << ": O has something inside";
}

TEST_F(RowLatin, TellsLookAlikeCharactersApart) {
    choose("N8");
    expectLookAlikesApart([this](const char* text) { return rowPicture(QString::fromLatin1(text)); }, "reference row");
    typingtests::TypingRow* memo = view().memo(0);
    expectLookAlikesApart(
        [memo](const char* text) {
            memo->setText(QString::fromLatin1(text));
            memo->setCursorPosition(0);
            memo->deselect();
            return memo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        },
        "typing row");
}

// Drill 1's small-letter prompt for L must not look like drill 5's 1.
TEST_F(RowLatin, DrillPromptsTellLookAlikeCharactersApart) {
    choose("asd");
    for (QLabel* prompt : {child<QLabel>("Label1"), child<QLabel>("Label2")}) {
        const QString shown = prompt->text();
        expectLookAlikesApart(
            [prompt](const char* text) {
                prompt->setText(QString::fromLatin1(text));
                return prompt->grab().toImage().convertToFormat(QImage::Format_RGB32);
            },
            prompt->objectName().toStdString());
        prompt->setText(shown);
    }
}

TEST_F(RowLatin, EachTypedCharacterSitsUnderItsReferenceTwin) {
    choose("N8");
    for (int row = 0; row < 5; ++row) {
        const std::string_view line = typingtests::kTestPassages[0][static_cast<std::size_t>(row)];
        ASSERT_EQ(line.size(), typingtests::kFullLine);
        view().memo(row)->setText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        view().memo(row)->setCursorPosition(0);
        QApplication::processEvents();
        const std::vector<bool> reference = inkColumns(view().richEdit(row));
        const std::vector<bool> typed = inkColumns(view().memo(row));
        EXPECT_EQ(reference, typed) << "row " << row + 1;
        // All 56 characters fit: the last column of the row is still bare.
        ASSERT_FALSE(reference.empty());
        for (std::size_t x = 540; x < reference.size(); ++x) {
            EXPECT_FALSE(reference[x]) << "row " << row + 1 << " runs on to column " << x;
        }
        // The 56th character lies where 56 half-width cells end.
        bool lastCell = false;
        for (std::size_t x = 520; x < 535; ++x) {
            lastCell = lastCell || reference[x];
        }
        EXPECT_TRUE(lastCell) << "row " << row + 1 << ": no ink in the 56th cell";
    }
}

TEST_F(RowLatin, ChineseInTheRowsStillComesFromTheSongFace) {
    choose("N8");
    const QFont rows = view().richEdit(0)->font();
    EXPECT_EQ(inkRows(drawText(rows, QStringLiteral("练习"))),
              inkRows(drawText(look::songFont(rows.pixelSize()), QStringLiteral("练习"))));
}

} // namespace
