// The free practice sheet on the real window, driven as a user drives it:
// the menu, real key events and mouse clicks sent to the window.
#include "support/FormFixture.h"

#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "look/BevelPanel.h"

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using freepractice::FreePracticeSheet;

constexpr int kRows = FreePracticeSheet::kRows;
constexpr int kFull = 50;

// A row's worth of distinct characters, different for each row.
std::string fullLine(int seed) {
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string line;
    for (int i = 0; i < kFull; ++i) {
        line += kChars[static_cast<std::size_t>(seed + i) % kChars.size()];
    }
    return line;
}

class Sheet : public FormFixture {
public:
    // What the user does, also for the per-case actions in the tables below.
    using FormFixture::press;
    using FormFixture::type;

    // A left click into row k, `x` pixels from its left edge, half-way down
    // the part of the row that the row below does not cover.
    void clickRow(int k, int x = 4) {
        const QPoint at = row(k)->mapTo(form.get(), QPoint(x, 12));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

protected:
    FreePracticeSheet& sheet() const { return *form->sheet(); }
    lineedits::PracticeField* row(int k) const { return sheet().row(k); }
    QString text(int k) const { return row(k)->text(); }

    // The row holding the focus, or -1 when the focus is elsewhere.
    int focusedRow() const {
        for (int k = 0; k < kRows; ++k) {
            if (row(k)->hasFocus()) {
                return k;
            }
        }
        return -1;
    }
    QStringList texts() const {
        QStringList all;
        for (int k = 0; k < kRows; ++k) {
            all << text(k);
        }
        return all;
    }
    static QStringList emptySheet() { return QStringList(kRows, QString()); }

    // Which view the user sees in the middle of the window: the panel the
    // widget under that point belongs to, or the drill view.
    QString frontView() const {
        QWidget* hit = form->client()->childAt(300, 140);
        for (QWidget* w = hit; w != nullptr; w = w->parentWidget()) {
            if (w == form->Panel1()) {
                return QStringLiteral("cover");
            }
            if (w == form->Panel2()) {
                return QStringLiteral("sheet");
            }
            if (w == form->Panel3()) {
                return QStringLiteral("chart");
            }
            if (w == form->Panel4()) {
                return QStringLiteral("test");
            }
        }
        return QStringLiteral("drills");
    }
};

TEST_F(Sheet, RowsLieAsPlacedEachOverTheOneAbove) {
    QWidget* panel = form->Panel2();
    EXPECT_EQ(panel->geometry(), QRect(16, 8, 561, 270));
    for (int k = 0; k < kRows; ++k) {
        SCOPED_TRACE("row " + std::to_string(k + 1));
        lineedits::PracticeField* r = row(k);
        EXPECT_EQ(r->objectName(), QStringLiteral("Edit%1").arg(k + 3));
        EXPECT_EQ(r->parentWidget(), panel);
        EXPECT_EQ(r->geometry(), QRect(0, 24 * k, 561, 29));
        EXPECT_EQ(r->maxLength(), kFull);
        EXPECT_FALSE(r->hasFrame());
        // The Song face (AR PL UMing, for SimSun).
        EXPECT_TRUE(QFontInfo(r->font()).family().contains(QStringLiteral("Ming")))
            << QFontInfo(r->font()).family().toStdString();
        EXPECT_EQ(r->font().pixelSize(), 21);
        EXPECT_EQ(r->palette().color(QPalette::Base), QColor(166, 202, 240));
        EXPECT_EQ(r->palette().color(QPalette::Text), QColor(Qt::white));
        EXPECT_EQ(r->accessibleName(), QStringLiteral("自由练习第%1行").arg(k + 1));
        EXPECT_FALSE(r->testAttribute(Qt::WA_InputMethodEnabled));
        // The five pixels where this row and the next overlap belong to the next.
        EXPECT_EQ(panel->childAt(100, 24 * k + 2), r);
        if (k + 1 < kRows) {
            EXPECT_EQ(panel->childAt(100, 24 * k + 26), row(k + 1));
        }
    }
}

TEST_F(Sheet, RowsShowWhiteTextOnLightBlue) {
    choose("N21");
    type("WWWW");
    const QImage shot = form->Panel2()->grab().toImage();
    // Far to the right of the text: the row's background.
    EXPECT_EQ(QColor(shot.pixel(500, 12)), QColor(166, 202, 240));
    // The Song face's strokes are thin and smoothed, so count pixels that are
    // clearly whiter than the background rather than pure white ones.
    int white = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QColor c(shot.pixel(x, y));
            white += c.red() >= 230 && c.green() >= 235 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20) << "no white strokes where WWWW was typed";
}

// The program's own texts are laid out without HarfBuzz; what the learner
// types may be any script, and is shaped: lam and alef join into one
// ligature (narrower than the two letters side by side, as unshaped).
TEST_F(Sheet, WhatTheLearnerTypesIsShapedThoughTheProgramsOwnTextIsNot) {
    choose("N21");
    const QString lamAlef = QStringLiteral("\u0644\u0627");
    const QFont typed = row(0)->font();
    QFont unshaped = typed;
    unshaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    EXPECT_FALSE(typed.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_LT(QFontMetricsF(typed).horizontalAdvance(lamAlef), QFontMetricsF(unshaped).horizontalAdvance(lamAlef));
    EXPECT_TRUE(form->Panel2()->font().styleStrategy() & QFont::PreferNoShaping);
}

TEST_F(Sheet, OpeningItShowsAnEmptySheetWithTheFocusOnTheFirstRow) {
    EXPECT_FALSE(form->Panel2()->isVisible());
    choose("N21");
    EXPECT_TRUE(form->Panel2()->isVisible());
    EXPECT_EQ(frontView(), QStringLiteral("sheet"));
    EXPECT_EQ(texts(), emptySheet());
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_EQ(feedback.beeps, 0);

    type("hello");
    press(Qt::Key_Return);
    type("world");
    choose("N21");
    EXPECT_EQ(texts(), emptySheet());
    EXPECT_EQ(focusedRow(), 0);
}

struct FillCase {
    const char* name;
    bool settle;      // let the event loop run between keys, as a slow typist does
    const char* next; // what the row below already holds
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillingARow : public Sheet, public testing::WithParamInterface<FillCase> {};

TEST_P(FillingARow, MovesOnAtTheFiftiethCharacterWithoutLosingAKeystroke) {
    const FillCase& c = GetParam();
    choose("N21");
    row(1)->setText(QString::fromLatin1(c.next));
    const std::string line = fullLine(0);
    const std::string more = "XYZ";
    for (char ch : line + more) {
        type(ch);
        if (c.settle) {
            QApplication::processEvents();
        }
        if (text(0).size() < kFull) {
            ASSERT_EQ(focusedRow(), 0) << "left row 1 after " << text(0).size() << " characters";
        }
    }
    QApplication::processEvents();
    EXPECT_EQ(text(0), QString::fromStdString(line));
    // The row below had its text selected when it got the focus, so the
    // first key after the full row replaced it.
    EXPECT_EQ(text(1), QString::fromStdString(more));
    EXPECT_EQ(focusedRow(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FillingARow, testing::Values(
    FillCase{"BurstOfKeys", false, ""},
    FillCase{"OneKeyAtATime", true, ""},
    FillCase{"BurstOverOldText", false, "old text"},
    FillCase{"OneKeyAtATimeOverOldText", true, "old text"}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });
// clang-format on

struct EnterCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterKey : public Sheet, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKey, MovesDownARowAndDoesNothingInTheLast) {
    const EnterCase& c = GetParam();
    choose("N21");
    for (int k = 0; k < kRows; ++k) {
        ASSERT_EQ(focusedRow(), k);
        type(static_cast<char>('a' + k));
        press(c.key, c.modifiers);
    }
    // The last Enter left the focus and the text where they were.
    EXPECT_EQ(focusedRow(), kRows - 1);
    QStringList expected;
    for (int k = 0; k < kRows; ++k) {
        expected << QString(QLatin1Char(static_cast<char>('a' + k)));
    }
    EXPECT_EQ(texts(), expected);
    type('z');
    EXPECT_EQ(text(kRows - 1), QStringLiteral("kz"));
    EXPECT_EQ(feedback.beeps, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, EnterKey, testing::Values(
    EnterCase{"Return", Qt::Key_Return, Qt::NoModifier},
    EnterCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier}),
    [](const testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Sheet, FillingTheLastRowEmptiesTheSheetAndStartsOnTheFirstRow) {
    choose("N21");
    for (int k = 0; k + 1 < kRows; ++k) {
        type(fullLine(k).substr(0, 5));
        press(Qt::Key_Return);
    }
    ASSERT_EQ(focusedRow(), kRows - 1);
    const std::string last = fullLine(kRows - 1);
    type(last.substr(0, kFull - 1));
    ASSERT_EQ(text(kRows - 1).size(), kFull - 1);
    ASSERT_EQ(focusedRow(), kRows - 1);
    type(last.back());
    EXPECT_EQ(texts(), emptySheet());
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_TRUE(form->Panel2()->isVisible());
    EXPECT_TRUE(form->menuAction("N21")->isChecked());
    type("go on");
    EXPECT_EQ(text(0), QStringLiteral("go on"));
}

// An emoji is two UTF-16 code units. Pasted or typed where only one place is
// left, it does not fit and is dropped whole: the row never holds half a
// character and is full only when it holds its 50 characters.
TEST_F(Sheet, AnEmojiThatDoesNotFitIsDroppedWhole) {
    choose("N21");
    const QString start = QString::fromStdString(fullLine(0).substr(0, kFull - 1));
    const QString grin = QStringLiteral("\U0001F600");
    QGuiApplication::clipboard()->setText(start + grin);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(0), start);
    EXPECT_EQ(focusedRow(), 0);
    driver->press(Qt::Key_unknown, grin);
    EXPECT_EQ(text(0), start);
    EXPECT_EQ(focusedRow(), 0);
    type(fullLine(0).back());
    EXPECT_EQ(text(0), QString::fromStdString(fullLine(0)));
    EXPECT_EQ(focusedRow(), 1);
}

TEST_F(Sheet, RowsAboveMayStayEmptyWhenTheUserClicksFurtherDown) {
    choose("N21");
    clickRow(2);
    ASSERT_EQ(focusedRow(), 2);
    type("third row");
    EXPECT_EQ(text(0), QString());
    EXPECT_EQ(text(1), QString());
    EXPECT_EQ(text(2), QStringLiteral("third row"));
    type(fullLine(0).substr(0, kFull - 9));
    EXPECT_EQ(focusedRow(), 3);
}

struct RetypeCase {
    const char* name;
    std::function<void(Sheet&)> edit; // keys sent once the focus is back in the full first row
    int focus;                        // where the focus is afterwards
    int length;                       // how long the first row is afterwards
};

void PrintTo(const RetypeCase& c, std::ostream* os) {
    *os << c.name;
}

class RetypingAFullRow : public Sheet, public testing::WithParamInterface<RetypeCase> {};

TEST_P(RetypingAFullRow, MovesOnOnlyWhenTheCaretReachesFiftyAgain) {
    const RetypeCase& c = GetParam();
    choose("N21");
    type(fullLine(0));
    ASSERT_EQ(focusedRow(), 1);
    clickRow(0);
    ASSERT_EQ(focusedRow(), 0);
    c.edit(*this);
    EXPECT_EQ(focusedRow(), c.focus);
    EXPECT_EQ(text(0).size(), c.length);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RetypingAFullRow, testing::Values(
    RetypeCase{"DeleteThreeAtTheEndAndTypeThree", [](Sheet& s) {
        s.press(Qt::Key_End);
        for (int i = 0; i < 3; ++i) s.press(Qt::Key_Backspace);
        s.type("xyz");
    }, 1, 50},
    RetypeCase{"DeleteOneAtTheEndOnly", [](Sheet& s) {
        s.press(Qt::Key_End);
        s.press(Qt::Key_Backspace);
    }, 0, 49},
    RetypeCase{"DeleteTwoAtTheStartAndTypeTwo", [](Sheet& s) {
        // The row is full again, but the caret stands at 2, not at 50.
        s.press(Qt::Key_Home);
        s.press(Qt::Key_Delete);
        s.press(Qt::Key_Delete);
        s.type("xy");
    }, 0, 50},
    RetypeCase{"SelectAllAndTypeOver", [](Sheet& s) {
        s.press(Qt::Key_A, Qt::ControlModifier);
        s.type(fullLine(7));
    }, 1, 50}),
    [](const testing::TestParamInfo<RetypeCase>& info) { return std::string(info.param.name); });
// clang-format on

struct FocusCase {
    const char* name;
    std::function<void(Sheet&)> arrive; // brings the focus into row 2 (index 1)
    bool selected;                      // whether row 2's text is then selected
    const char* afterTypingX;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusArrival : public Sheet, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusArrival, SelectsTheWholeRowUnlessItCameByMouse) {
    const FocusCase& c = GetParam();
    choose("N21");
    row(0)->setText(QStringLiteral("abc"));
    row(1)->setText(QStringLiteral("def"));
    row(2)->setText(QStringLiteral("ghi"));
    clickRow(0);
    ASSERT_EQ(focusedRow(), 0);
    c.arrive(*this);
    QApplication::processEvents();
    ASSERT_EQ(focusedRow(), 1);
    EXPECT_EQ(row(1)->selectedText(), c.selected ? QStringLiteral("def") : QString());
    type('x');
    EXPECT_EQ(text(1), QString::fromLatin1(c.afterTypingX));
    EXPECT_EQ(text(0), QStringLiteral("abc"));
    EXPECT_EQ(text(2), QStringLiteral("ghi"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ways, FocusArrival, testing::Values(
    FocusCase{"Tab", [](Sheet& s) { s.press(Qt::Key_Tab); }, true, "x"},
    FocusCase{"ShiftTab", [](Sheet& s) {
        s.clickRow(2);
        s.press(Qt::Key_Backtab, Qt::ShiftModifier);
    }, true, "x"},
    FocusCase{"Enter", [](Sheet& s) { s.press(Qt::Key_Return); }, true, "x"},
    // A click puts the caret where the mouse is: at the start of the row.
    FocusCase{"MouseClick", [](Sheet& s) { s.clickRow(1, 1); }, false, "xdef"}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Sheet, HidingOrCoveringTheSheetKeepsItsText) {
    choose("N21");
    type("keep");
    choose("N6");
    choose("N8");
    choose("asd");
    EXPECT_FALSE(form->Panel2()->isVisible());
    EXPECT_EQ(text(0), QStringLiteral("keep"));
}

// The practice check group: 自由练习 is its ninth member; the test group is
// separate.
class CheckGroup : public Sheet {
protected:
    QStringList checkedPractice() const {
        QStringList names;
        for (const char* name : {"asd", "qwe", "zxc", "tyg", "N123", "N15", "N16", "N17", "N21"}) {
            if (child<QAction>(name)->isChecked()) {
                names << QString::fromLatin1(name);
            }
        }
        return names;
    }
};

TEST_F(CheckGroup, FreePracticeTakesTheCheckMarkFromEachDrillAndGivesItBack) {
    const QStringList drillItems{"asd", "qwe", "zxc", "tyg", "N123", "N15", "N16", "N17"};
    for (const QString& drill : drillItems) {
        SCOPED_TRACE(drill.toStdString());
        choose(drill.toLatin1().constData());
        EXPECT_EQ(checkedPractice(), QStringList{drill});
        choose("N21");
        EXPECT_EQ(checkedPractice(), QStringList{QStringLiteral("N21")});
        choose(drill.toLatin1().constData());
        EXPECT_EQ(checkedPractice(), QStringList{drill});
        choose("N21");
    }
}

TEST_F(CheckGroup, LeavesTheTestGroupAlone) {
    choose("N10");
    choose("N21");
    EXPECT_TRUE(form->menuAction("N10")->isChecked());
    EXPECT_TRUE(form->menuAction("N21")->isChecked());
    choose("N12");
    EXPECT_TRUE(form->menuAction("N21")->isChecked());
    choose("qwe");
    EXPECT_TRUE(form->menuAction("N12")->isChecked());
    EXPECT_FALSE(form->menuAction("N21")->isChecked());
}

// Views: a sequence of menu choices (and F3) and what the user then sees.
struct ViewCase {
    const char* name;
    std::vector<const char*> steps; // menu item names, or "F3"
    const char* front;
    bool sheetOpen; // Panel2 still shown, in front or beneath
    bool chartOpen; // Panel3 likewise
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class Views : public Sheet, public testing::WithParamInterface<ViewCase> {};

TEST_P(Views, ShowTheRightViewInFront) {
    const ViewCase& c = GetParam();
    for (const char* step : c.steps) {
        if (std::string_view(step) == "F3") {
            press(Qt::Key_F3);
        } else {
            choose(step);
        }
    }
    EXPECT_EQ(frontView().toStdString(), c.front);
    EXPECT_EQ(form->Panel2()->isVisible(), c.sheetOpen);
    EXPECT_EQ(form->Panel3()->isVisible(), c.chartOpen);
    EXPECT_EQ(form->Panel4()->isVisible(), std::string_view(c.front) == "test");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, Views, testing::Values(
    ViewCase{"Sheet", {"N21"}, "sheet", true, false},
    ViewCase{"ChartOverSheet", {"N21", "N6"}, "chart", true, true},
    ViewCase{"SheetHidesChart", {"N6", "N21"}, "sheet", true, false},
    ViewCase{"SheetHidesTest", {"N8", "N21"}, "sheet", true, false},
    ViewCase{"ChartHidesTest", {"N8", "N6"}, "chart", false, true},
    ViewCase{"TestOverSheet", {"N21", "N9"}, "test", true, false},
    ViewCase{"TestOverChartOverSheet", {"N21", "N6", "N9"}, "test", true, true},
    ViewCase{"F3FromTestBackToSheet", {"N21", "N9", "F3"}, "sheet", true, false},
    ViewCase{"F3FromTestBackToChart", {"N21", "N6", "N9", "F3"}, "chart", true, true},
    ViewCase{"F3LeavesSheetInFront", {"N21", "F3"}, "sheet", true, false},
    ViewCase{"F3LeavesChartInFront", {"N6", "F3"}, "chart", false, true},
    ViewCase{"DrillHidesSheet", {"N21", "asd"}, "drills", false, false},
    ViewCase{"DrillHidesSheetAndChart", {"N21", "N6", "tyg"}, "drills", false, false},
    ViewCase{"DrillHidesAllThree", {"N21", "N6", "N8", "N17"}, "drills", false, false}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });
// clang-format on

// F3 while the sheet or the chart is in front: the view stays, the keys go,
// unseen, to the drill.
class F3Behind : public Sheet, public testing::WithParamInterface<const char*> {};

TEST_P(F3Behind, SendsTheNextKeysToTheDrill) {
    const char* view = GetParam();
    choose("asd");
    choose(view);
    if (form->Panel2()->isVisible()) {
        type("typed");
    }
    const QStringList before = texts();
    press(Qt::Key_F3);
    EXPECT_EQ(frontView().toStdString(), view == std::string_view("N21") ? "sheet" : "chart");
    EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus());
    type('a');
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("S"));
    EXPECT_EQ(feedback.beeps, 0);
    type('x');
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("S"));
    EXPECT_EQ(texts(), before);
}

INSTANTIATE_TEST_SUITE_P(Views, F3Behind, testing::Values("N21", "N6"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "N21" ? std::string("Sheet") : std::string("Chart");
                         });

} // namespace
