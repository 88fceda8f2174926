// The test view in the real window: its layout, choosing a test, starting,
// stopping and finishing a run, the judging of every kind of change to a
// typing row, the clock, and leaving the view. Keys go to the window's
// QWindow, so the window's key preview and the focus routing take part;
// the timers' ticks are driven by calling their handlers.
#include "support/FormFixture.h"
#include "support/RecordingFeedback.h"

#include "app/TForm1.h"
#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "look/BevelPanel.h"
#include "look/Fonts.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestPassages.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QProperty>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace {

using typingtests::kTestPassages;

const char* const kTestItems[] = {"N8", "N9", "N10", "N11", "N12", "N13", "N14", "N19"};

class TypingView : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // No real second may pass into a test: ticks come from the handlers.
        driver->holdRealTime();
    }

    typingtests::TestView& view() { return *form->testView(); }
    typingtests::TypingRow* memo(int row) { return view().memo(row - 1); }
    QWidget* focused() { return QApplication::focusWidget(); }
    QString errors() { return child<QLabel>("jishu1")->text(); }
    bool timersActive() { return child<QTimer>("Timer1")->isActive() && child<QTimer>("Timer2")->isActive(); }
    bool timersStopped() { return !child<QTimer>("Timer1")->isActive() && !child<QTimer>("Timer2")->isActive(); }
    static std::string_view line(int test, int row) {
        return kTestPassages.at(static_cast<std::size_t>(test - 1)).at(static_cast<std::size_t>(row - 1));
    }

    void chooseTest(int test) { choose(kTestItems[test - 1]); }
    void clickStart() { QTest::mouseClick(child<QToolButton>("SpeedButton1"), Qt::LeftButton); }
    void clickStop() { QTest::mouseClick(child<QToolButton>("SpeedButton2"), Qt::LeftButton); }
    // Test `test` chosen and started with the Start button.
    void startTest(int test) {
        chooseTest(test);
        clickStart();
        ASSERT_EQ(focused(), memo(1));
    }
    // Types rows 1 to 4 of `test` correctly.
    void typeFirstFourRows(int test) {
        for (int row = 1; row <= 4; ++row) {
            type(line(test, row));
        }
    }
};

// --- The layout ---

struct Placement {
    const char* name;
    QRect geometry; // in the parent's coordinates
};

TEST_F(TypingView, EveryControlHasItsPlace) {
    const Placement placements[] = {
        {"Panel4", {6, 8, 580, 306}},      {"RichEdit1", {5, 6, 569, 25}},     {"RichEdit2", {5, 54, 569, 25}},
        {"RichEdit3", {5, 102, 569, 25}},  {"RichEdit4", {5, 150, 569, 25}},   {"RichEdit5", {5, 198, 569, 25}},
        {"Memo1", {5, 32, 569, 21}},       {"Memo2", {5, 80, 569, 21}},        {"Memo3", {5, 128, 569, 21}},
        {"Memo4", {5, 176, 569, 21}},      {"Memo5", {5, 224, 569, 21}},       {"Panel5", {5, 256, 569, 41}},
        {"SpeedButton1", {16, 8, 73, 25}}, {"SpeedButton2", {104, 8, 73, 25}}, {"Panel6", {352, 8, 65, 25}},
        {"Button4", {360, 16, 49, 17}},
    };
    for (const Placement& p : placements) {
        const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
    }
    const Placement labels[] = {{"Label13", {192, 13, 0, 0}},
                                {"Label11", {480, 14, 0, 0}},
                                {"jishu1", {528, 14, 0, 0}},
                                {"time", {368, 16, 0, 0}}};
    for (const Placement& p : labels) {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(p.name));
        ASSERT_NE(label, nullptr) << p.name;
        EXPECT_EQ(label->pos(), p.geometry.topLeft()) << p.name;
        EXPECT_EQ(label->parentWidget(), child<look::BevelPanel>("Panel5")) << p.name;
    }
}

TEST_F(TypingView, StartKeyTargetAndSecondsCounterLieUnderTheClock) {
    QWidget* panel5 = child<look::BevelPanel>("Panel5");
    for (QWidget* hidden :
         {static_cast<QWidget*>(child<QPushButton>("Button4")), static_cast<QWidget*>(child<QLabel>("time"))}) {
        EXPECT_TRUE(child<look::BevelPanel>("Panel6")->geometry().contains(hidden->geometry()))
            << hidden->objectName().toStdString();
        EXPECT_EQ(panel5->childAt(hidden->geometry().center()), child<look::BevelPanel>("Panel6"))
            << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(child<QPushButton>("Button3")->isHidden());
    // It holds the focus when a test is chosen; covered by the clock, it is
    // in the tab order only while it has the focus.
    choose("N8");
    auto* button4 = child<QPushButton>("Button4");
    EXPECT_EQ(focused(), button4);
    EXPECT_EQ(button4->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), memo(1));
    EXPECT_EQ(button4->focusPolicy(), Qt::NoFocus);
}

struct Look {
    const char* name;
    QPalette::ColorRole textRole;
    QColor text;
    int pixelSize;
    bool shaped = false; // laid out by HarfBuzz: what the learner types
};

TEST_F(TypingView, ControlsHaveTheirColoursAndFonts) {
    const QColor black(0, 0, 0), blue(0, 0, 255), white(255, 255, 255), yellow(255, 255, 0), aqua(0, 255, 255);
    const Look looks[] = {
        {"RichEdit1", QPalette::WindowText, black, 19},    {"RichEdit5", QPalette::WindowText, black, 19},
        {"Memo1", QPalette::Text, blue, 19, true},         {"Memo5", QPalette::Text, blue, 19, true},
        {"SpeedButton1", QPalette::ButtonText, white, 16}, {"SpeedButton2", QPalette::ButtonText, white, 16},
        {"Label13", QPalette::WindowText, yellow, 16},     {"Label11", QPalette::WindowText, white, 16},
        {"jishu1", QPalette::WindowText, yellow, 16},
    };
    const QString song = QFontInfo(look::songFont(16)).family();
    EXPECT_TRUE(song.contains(QStringLiteral("Ming"))) << song.toStdString();
    for (const Look& look : looks) {
        const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(look.name));
        ASSERT_NE(widget, nullptr) << look.name;
        EXPECT_EQ(widget->palette().color(look.textRole), look.text) << look.name;
        EXPECT_EQ(widget->font().pixelSize(), look.pixelSize) << look.name;
        EXPECT_EQ(!(widget->font().styleStrategy() & QFont::PreferNoShaping), look.shaped) << look.name;
        // The rows put a monospace Latin first; every control keeps the Song
        // face (AR PL UMing, for SimSun) for its Chinese.
        EXPECT_TRUE(widget->font().families().contains(song, Qt::CaseInsensitive)) << look.name;
    }
    const QColor buttonFace(212, 208, 200);
    EXPECT_EQ(view().richEdit(0)->palette().color(QPalette::Window), buttonFace);
    EXPECT_TRUE(view().richEdit(0)->autoFillBackground());
    EXPECT_EQ(memo(1)->palette().color(QPalette::Base), buttonFace);
    EXPECT_FALSE(memo(1)->hasFrame());

    for (look::BevelPanel* panel : {child<look::BevelPanel>("Panel5"), child<look::BevelPanel>("Panel6")}) {
        EXPECT_EQ(panel->background(), QColor(166, 202, 240)) << panel->objectName().toStdString();
        EXPECT_EQ(panel->outerBevel(), look::BevelPanel::Bevel::Lowered);
        EXPECT_EQ(panel->innerBevel(), look::BevelPanel::Bevel::Raised);
    }
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->font().pixelSize(), 16);
}

TEST_F(TypingView, ButtonsAreFlatHandCursorHintedAndNeverTakeTheFocus) {
    const std::pair<QToolButton*, const char*> buttons[] = {{child<QToolButton>("SpeedButton1"), "点击这里开始测试"},
                                                            {child<QToolButton>("SpeedButton2"), "点击这里停止测试"}};
    for (const auto& [button, hint] : buttons) {
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    }
    EXPECT_EQ(child<QToolButton>("SpeedButton1")->text(), QStringLiteral("开始测试"));
    EXPECT_EQ(child<QToolButton>("SpeedButton2")->text(), QStringLiteral("停止测试"));
    EXPECT_EQ(child<QLabel>("Label13")->text(), QStringLiteral("F3 退出测试"));
    EXPECT_EQ(child<QLabel>("Label13")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(child<QLabel>("Label11")->text(), QStringLiteral("错误:"));
    for (int i = 0; i < typingtests::TestView::kRows; ++i) {
        EXPECT_EQ(view().richEdit(i)->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(view().richEdit(i)->textInteractionFlags(), Qt::NoTextInteraction);
    }
}

TEST_F(TypingView, ControlsCarryChineseAccessibleNames) {
    EXPECT_EQ(memo(1)->accessibleName(), QStringLiteral("第1行输入"));
    EXPECT_EQ(memo(5)->accessibleName(), QStringLiteral("第5行输入"));
    EXPECT_EQ(view().richEdit(2)->accessibleDescription(), QStringLiteral("第3行原文"));
    EXPECT_EQ(child<QToolButton>("SpeedButton1")->accessibleName(), QStringLiteral("开始测试"));
    EXPECT_EQ(child<QToolButton>("SpeedButton2")->accessibleName(), QStringLiteral("停止测试"));
    EXPECT_FALSE(child<QPushButton>("Button4")->accessibleName().isEmpty());
}

// What a screen reader needs to hear: the line to type (from the reference
// row, and from the typing row's description when the focus arrives there,
// followed by the error count and the clock as they stand); the tool bar as
// it is shown ("F3 退出测试", the clock's time, "错误:" and the count), the
// clock described by what it counts and the count labelled by its caption.
TEST_F(TypingView, ScreenReaderHearsTheLinesTheErrorCountAndTheClock) {
    auto said = [](QWidget* widget, QAccessible::Text what) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible != nullptr ? accessible->text(what).toStdString() : "<none>";
    };
    EXPECT_EQ(said(child<QLabel>("Label13"), QAccessible::Name), "F3 退出测试");
    EXPECT_EQ(said(child<QLabel>("Label11"), QAccessible::Name), "错误:");
    EXPECT_EQ(said(child<look::BevelPanel>("Panel6"), QAccessible::Description), "用时");
    const auto labels = QAccessible::queryAccessibleInterface(child<QLabel>("jishu1"))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), child<QLabel>("Label11")) << "the count is labelled by 错误:";
    chooseTest(7);
    for (int row = 1; row <= typingtests::TestView::kRows; ++row) {
        EXPECT_EQ(said(view().richEdit(row - 1), QAccessible::Name), line(7, row)) << "row " << row;
        // Review a character at a time spells the passage, not the row's name.
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(view().richEdit(row - 1))->textInterface();
        ASSERT_NE(text, nullptr) << "row " << row;
        EXPECT_EQ(text->text(0, -1).toStdString(), line(7, row)) << "row " << row;
        int start = 0;
        int end = 0;
        EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end).toStdString(),
                  line(7, row).substr(1, 1))
            << "row " << row;
        EXPECT_LT(text->characterRect(0).left(), text->characterRect(1).left()) << "row " << row;
        EXPECT_EQ(said(memo(row), QAccessible::Description), std::string(line(7, row)) + "，错误 0，用时 00:00")
            << "row " << row;
    }
    EXPECT_EQ(said(child<QLabel>("jishu1"), QAccessible::Name), "0");
    EXPECT_EQ(said(child<look::BevelPanel>("Panel6"), QAccessible::Name), "00:00");

    clickStart();
    type(line(7, 1).substr(0, 3));
    type('x');
    view().Timer2Timer();
    EXPECT_EQ(errors(), QStringLiteral("1"));
    EXPECT_EQ(said(child<QLabel>("jishu1"), QAccessible::Name), "1");
    EXPECT_EQ(said(child<look::BevelPanel>("Panel6"), QAccessible::Name), "0:1");
    for (int tick = 2; tick <= 5; ++tick) {
        view().Timer2Timer();
    }
    EXPECT_EQ(said(child<look::BevelPanel>("Panel6"), QAccessible::Name), "0:5");
    EXPECT_EQ(said(memo(1), QAccessible::Description), std::string(line(7, 1)) + "，错误 1，用时 0:5");

    clickStop();
    EXPECT_EQ(said(child<look::BevelPanel>("Panel6"), QAccessible::Name), "00:00");
    EXPECT_EQ(said(child<QLabel>("jishu1"), QAccessible::Name), "1"); // kept until the next start
    chooseTest(2);
    EXPECT_EQ(said(view().richEdit(4), QAccessible::Name), line(2, 5));
    EXPECT_EQ(said(memo(5), QAccessible::Description), std::string(line(2, 5)) + "，错误 1，用时 00:00");
}

TEST_F(TypingView, StartsHiddenAndAtRest) {
    EXPECT_FALSE(view().Panel4()->isVisible());
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("00:00"));
    EXPECT_EQ(errors(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QTimer>("Timer1")->objectName(), QStringLiteral("Timer1"));
    EXPECT_EQ(child<QTimer>("Timer2")->objectName(), QStringLiteral("Timer2"));
    EXPECT_TRUE(timersStopped());
}

TEST(TypingViewTimers, TickEverySecond) {
    RecordingFeedback feedback;
    app::TForm1 form(feedback);
    for (const char* name : {"Timer1", "Timer2"}) {
        const auto* timer = form.findChild<QTimer*>(QString::fromLatin1(name));
        ASSERT_NE(timer, nullptr) << name;
        EXPECT_EQ(timer->interval(), 1000) << name;
    }
}

// --- Choosing a test ---

class ChoosingATest : public TypingView, public testing::WithParamInterface<int> {};

TEST_P(ChoosingATest, LoadsThePassageAndLimitsEachRowToItsLine) {
    const int test = GetParam();
    chooseTest(test);
    EXPECT_TRUE(view().Panel4()->isVisible());
    for (int row = 1; row <= 5; ++row) {
        const QString reference = QString::fromLatin1(line(test, row).data(), qsizetype(line(test, row).size()));
        EXPECT_EQ(view().richEdit(row - 1)->text(), reference) << "row " << row;
        EXPECT_EQ(memo(row)->maxLength(), reference.size()) << "row " << row;
        EXPECT_TRUE(memo(row)->text().isEmpty()) << "row " << row;
    }
    for (int t = 1; t <= 8; ++t) {
        EXPECT_EQ(form->menuAction(QString::fromLatin1(kTestItems[t - 1]))->isChecked(), t == test) << "item " << t;
    }
    EXPECT_EQ(focused(), child<QPushButton>("Button4"));
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("SpeedButton2")->isEnabled());
    EXPECT_TRUE(timersStopped());
}

INSTANTIATE_TEST_SUITE_P(Menu, ChoosingATest, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& info) { return "Test" + std::to_string(info.param); });

TEST_F(TypingView, LastRowOfTestTwoTakesFortyCharacters) {
    startTest(2);
    typeFirstFourRows(2);
    type(line(2, 5));
    // The row was full after 40 characters and finished the run; the
    // message shows that exactly 264 characters were typed.
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages.front(), QStringLiteral("您的速度为每分钟：15840字"));
}

// --- Starting and stopping ---

TEST_F(TypingView, EnterRightAfterChoosingATestStartsTheRun) {
    chooseTest(1);
    ASSERT_EQ(focused(), child<QPushButton>("Button4"));
    press(Qt::Key_Return);
    EXPECT_TRUE(timersActive());
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(focused(), memo(1));
}

TEST_F(TypingView, SpaceOnTheStartKeyTargetStartsTheRun) {
    chooseTest(3);
    press(Qt::Key_Space);
    EXPECT_TRUE(timersActive());
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(focused(), memo(1));
    EXPECT_TRUE(memo(1)->text().isEmpty());
}

TEST_F(TypingView, StartResetsTheCountersAndLeavesTheClockTextUntilTheNextTick) {
    startTest(1);
    type("x");
    view().Timer1Timer();
    view().Timer2Timer();
    ASSERT_EQ(errors(), QStringLiteral("1"));
    ASSERT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("0:1"));
    // Start again through the start key target, as Enter on it would.
    view().Button4Click();
    EXPECT_EQ(errors(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("0"));
    EXPECT_EQ(view().session().clockSeconds(), 0);
    EXPECT_TRUE(memo(1)->text().isEmpty());
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("0:1"));
    view().Timer2Timer();
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("0:1"));
}

TEST_F(TypingView, StopClearsTheRowsAndKeepsTheErrorCount) {
    startTest(1);
    type("Wxe");
    press(Qt::Key_Tab); // to row 2
    type("zz");
    view().Timer1Timer();
    view().Timer2Timer();
    ASSERT_EQ(errors(), QStringLiteral("3"));
    clickStop();
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(memo(row)->text().isEmpty()) << "row " << row;
    }
    EXPECT_EQ(errors(), QStringLiteral("3"));
    EXPECT_TRUE(timersStopped());
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("00:00"));
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(focused(), child<QPushButton>("Button4"));
}

TEST_F(TypingView, ChoosingATestDuringARunStopsIt) {
    startTest(1);
    type("Whxn");
    for (int i = 0; i < 5; ++i) {
        view().Timer2Timer();
    }
    ASSERT_EQ(errors(), QStringLiteral("1"));
    chooseTest(4);
    EXPECT_TRUE(memo(1)->text().isEmpty());
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("00:00"));
    EXPECT_TRUE(timersStopped());
    EXPECT_EQ(errors(), QStringLiteral("1")); // until the next Start
    clickStart();
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

// Only the user's changes are judged: the rows cleared by Stop, by choosing
// a test or by finishing neither start a run nor touch the error count.
TEST_F(TypingView, ResettingTheRowsNeverStartsARun) {
    startTest(1);
    type("Wxen");
    clickStop();
    EXPECT_TRUE(timersStopped());
    // Nor can undo bring back what a reset cleared.
    memo(1)->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(memo(1)->text().isEmpty());
    EXPECT_TRUE(timersStopped());
    chooseTest(2);
    EXPECT_TRUE(timersStopped());
    EXPECT_EQ(errors(), QStringLiteral("1"));
}

TEST_F(TypingView, FirstKeystrokeStartsARunThatCountsFromNought) {
    startTest(1);
    type("xx");
    clickStop();
    ASSERT_EQ(errors(), QStringLiteral("2"));
    memo(1)->setFocus();
    type("W");
    EXPECT_TRUE(timersActive());
    EXPECT_EQ(errors(), QStringLiteral("0"));
    // Such a run leaves Start enabled; Start then restarts it.
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
    type("x");
    EXPECT_EQ(errors(), QStringLiteral("1"));
    clickStart();
    EXPECT_TRUE(memo(1)->text().isEmpty());
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

TEST_F(TypingView, FirstKeystrokeOfAFreshRunMayItselfBeAnError) {
    chooseTest(1);
    memo(1)->setFocus();
    type("x");
    EXPECT_TRUE(timersActive());
    EXPECT_EQ(errors(), QStringLiteral("1"));
}

// A keystroke enables both timers; enabling a running timer must not start
// its second afresh, or a fast typist would never see a second tick.
TEST_F(TypingView, KeystrokesDoNotRestartARunningSecond) {
    startTest(1);
    int switches = 0;
    const QPropertyNotifier timer1Switch = child<QTimer>("Timer1")->bindableActive().addNotifier([&] { ++switches; });
    const QPropertyNotifier timer2Switch = child<QTimer>("Timer2")->bindableActive().addNotifier([&] { ++switches; });
    type("When I");
    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(timersActive());
}

// --- Judging the typing rows ---

TEST_F(TypingView, FirstLineTypedCorrectlyMovesToRowTwo) {
    startTest(1);
    const std::string_view first = line(1, 1);
    type(first.substr(0, 55));
    EXPECT_EQ(focused(), memo(1));
    type(first.substr(55));
    EXPECT_EQ(focused(), memo(2));
    EXPECT_EQ(memo(1)->text().toStdString(), first);
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

TEST_F(TypingView, WrongCharacterStaysCountsOnceAndTheNextIsJudgedAtItsOwnPlace) {
    startTest(1); // "When I was ..."
    type("Wx");
    EXPECT_EQ(memo(1)->text(), QStringLiteral("Wx"));
    EXPECT_EQ(errors(), QStringLiteral("1"));
    type("en I");
    EXPECT_EQ(errors(), QStringLiteral("1"));
}

TEST_F(TypingView, BackspaceAndEnterDoNothing) {
    startTest(1);
    type("Wh");
    press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_EQ(memo(1)->text(), QStringLiteral("Wh"));
    EXPECT_EQ(memo(1)->cursorPosition(), 2);
    EXPECT_EQ(errors(), QStringLiteral("0"));
    EXPECT_EQ(focused(), memo(1));
}

TEST_F(TypingView, TypingInTheMiddleIsJudgedAtTheCaret) {
    startTest(1); // "When I was ..."
    type("When");
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    type("e"); // "Wheen": the third character is 'e', as in the reference
    EXPECT_EQ(errors(), QStringLiteral("0"));
    type("q"); // "Wheqen": the fourth is 'n' in the reference
    EXPECT_EQ(errors(), QStringLiteral("1"));
    EXPECT_EQ(memo(1)->text(), QStringLiteral("Wheqen"));
}

TEST_F(TypingView, RowCompletesByLengthWhereverTheCaretIs) {
    startTest(1);
    const std::string_view first = line(1, 1);
    type(first.substr(1)); // 55 characters, every one a place too early
    press(Qt::Key_Home);
    type(first.substr(0, 1));
    EXPECT_EQ(memo(1)->text().toStdString(), first);
    EXPECT_EQ(focused(), memo(2));
}

TEST_F(TypingView, PasteJudgesOnlyTheCharacterBeforeTheCaret) {
    startTest(1); // "When I was ..."
    QGuiApplication::clipboard()->setText(QStringLiteral("Wxxn"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo(1)->text(), QStringLiteral("Wxxn"));
    EXPECT_EQ(errors(), QStringLiteral("0"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" Iz"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(errors(), QStringLiteral("1")); // 'z' against ' '
}

TEST_F(TypingView, PasteNeverMakesARowLongerThanItsLine) {
    startTest(1);
    type(line(1, 1).substr(0, 54));
    QGuiApplication::clipboard()->setText(QStringLiteral("abcdef"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo(1)->text().size(), 56);
    EXPECT_TRUE(memo(1)->text().endsWith(QStringLiteral("ab")));
    EXPECT_EQ(errors(), QStringLiteral("1")); // 'b' against 'r'
    EXPECT_EQ(focused(), memo(2));
}

// An emoji is two UTF-16 code units. A paste of 55 characters and an emoji
// into a row of 56 keeps the 55 and drops the emoji whole: the row holds no
// half character, is one short of its line and so not complete, and the
// paste is judged by its 55th character. An emoji typed into the last place
// changes nothing and counts nothing.
TEST_F(TypingView, AnEmojiThatDoesNotFitIsDroppedWholeAndTheRowIsNotComplete) {
    startTest(1);
    const QString start = QString::fromLatin1(line(1, 1).substr(0, 55));
    const QString grin = QStringLiteral("\U0001F600");
    QGuiApplication::clipboard()->setText(start + grin);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo(1)->text(), start);
    EXPECT_EQ(focused(), memo(1));
    EXPECT_EQ(errors(), QStringLiteral("0"));
    driver->press(Qt::Key_unknown, grin);
    EXPECT_EQ(memo(1)->text(), start);
    EXPECT_EQ(focused(), memo(1));
    EXPECT_EQ(errors(), QStringLiteral("0"));
    type(line(1, 1).substr(55));
    EXPECT_EQ(memo(1)->text().toStdString(), line(1, 1));
    EXPECT_EQ(focused(), memo(2));
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

TEST_F(TypingView, FullRowRefusesMore) {
    startTest(1);
    type(line(1, 1));
    ASSERT_EQ(focused(), memo(2));
    memo(1)->setFocus();
    press(Qt::Key_End);
    type("zzz");
    QGuiApplication::clipboard()->setText(QStringLiteral("zzz"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo(1)->text().toStdString(), line(1, 1));
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

// Every change the user makes is judged: each edit below turns "xh" (one
// error, the 'x') into "x" with the caret after it, so the 'x' is judged
// again and counts a second time.
struct Edit {
    const char* name;
    void (*apply)(QWindow*);
};

class EveryChangeIsJudged : public TypingView, public testing::WithParamInterface<Edit> {};

TEST_P(EveryChangeIsJudged, TheCharacterBeforeTheCaretCountsAgain) {
    startTest(1);
    type("x");
    press(Qt::Key_Left); // moving the caret ends an undo step
    press(Qt::Key_Right);
    type("h");
    ASSERT_EQ(errors(), QStringLiteral("1"));
    GetParam().apply(window());
    EXPECT_EQ(memo(1)->text(), QStringLiteral("x"));
    EXPECT_EQ(memo(1)->cursorPosition(), 1);
    EXPECT_EQ(errors(), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryChangeIsJudged,
                         testing::Values(Edit{"Delete",
                                              [](QWindow* w) {
                                                  QTest::keyClick(w, Qt::Key_Left);
                                                  QTest::keyClick(w, Qt::Key_Delete);
                                              }},
                                         Edit{"Cut",
                                              [](QWindow* w) {
                                                  QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
                                                  QTest::keyClick(w, Qt::Key_X, Qt::ControlModifier);
                                              }},
                                         Edit{"Undo",
                                              [](QWindow* w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }}),
                         [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST_F(TypingView, DeleteAtTheStartJudgesNothing) {
    startTest(1);
    type("Wh");
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(memo(1)->text(), QStringLiteral("h"));
    EXPECT_EQ(errors(), QStringLiteral("0"));
}

TEST_F(TypingView, ShiftedCharactersAreJudgedAsTyped) {
    startTest(7); // row 3 holds the double quotation mark
    typeFirstFourRows(7);
    EXPECT_EQ(errors(), QStringLiteral("0"));
    EXPECT_EQ(memo(3)->text().toStdString(), line(7, 3));
}

// --- Clock and finishing ---

TEST_F(TypingView, ClockGoesFromNoughtFiftyNineToOneNought) {
    startTest(1);
    for (int i = 0; i < 59; ++i) {
        view().Timer2Timer();
    }
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("0:59"));
    view().Timer2Timer();
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("1:0"));
    // The clock has its own seconds; the seconds counter did not move.
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("0"));
    view().Timer1Timer();
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("1:0"));
}

TEST_F(TypingView, FinishingReportsTheSpeedAndResets) {
    startTest(1);
    typeFirstFourRows(1);
    type("x"); // one error in row 5
    type(line(1, 5).substr(1, 54));
    for (int i = 0; i < 140; ++i) {
        view().Timer1Timer();
    }
    ASSERT_TRUE(feedback.messages.isEmpty());
    ASSERT_EQ(feedback.beeps, 0);
    type(line(1, 5).substr(55));
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages.front(), QStringLiteral("您的速度为每分钟：120字"));
    EXPECT_EQ(feedback.beeps, 1);
    for (int row = 1; row <= 5; ++row) {
        EXPECT_TRUE(memo(row)->text().isEmpty()) << "row " << row;
    }
    EXPECT_TRUE(timersStopped());
    EXPECT_EQ(child<QLabel>("time")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<look::BevelPanel>("Panel6")->caption(), QStringLiteral("00:00"));
    EXPECT_TRUE(child<QToolButton>("SpeedButton1")->isEnabled());
    EXPECT_EQ(focused(), child<QPushButton>("Button4"));
    EXPECT_EQ(errors(), QStringLiteral("1")); // stays until the next run
}

TEST_F(TypingView, FinishingWithinTheFirstSecondCountsOneSecond) {
    startTest(8);
    typeFirstFourRows(8);
    type(line(8, 5));
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages.front(), QStringLiteral("您的速度为每分钟：16800字"));
}

TEST_F(TypingView, FinishIsTheHiddenButtonsClick) {
    startTest(1);
    type("When");
    view().Timer1Timer();
    view().Timer1Timer();
    child<QPushButton>("Button3")->click();
    ASSERT_EQ(feedback.messages.size(), 1);
    EXPECT_EQ(feedback.messages.front(), QStringLiteral("您的速度为每分钟：120字"));
    EXPECT_TRUE(timersStopped());
}

// --- Leaving the test view ---

TEST_F(TypingView, F3LeavesTheTestViewWithTheTimersRunning) {
    startTest(1);
    type("Wh");
    press(Qt::Key_F3);
    EXPECT_FALSE(view().Panel4()->isVisible());
    EXPECT_EQ(focused(), child<drills::DrillInput>("Edit1"));
    EXPECT_TRUE(timersActive());
    EXPECT_EQ(memo(1)->text(), QStringLiteral("Wh"));
}

TEST_F(TypingView, Label13ClickLeavesTheTestViewWithTheTimersRunning) {
    startTest(1);
    type("W");
    QTest::mouseClick(child<QLabel>("Label13"), Qt::LeftButton);
    EXPECT_FALSE(view().Panel4()->isVisible());
    EXPECT_EQ(focused(), child<drills::DrillInput>("Edit1"));
    EXPECT_TRUE(timersActive());
}

TEST_F(TypingView, ReturningByChoosingATestStopsTheRun) {
    startTest(1);
    type("W");
    press(Qt::Key_F3);
    chooseTest(1);
    EXPECT_TRUE(view().Panel4()->isVisible());
    EXPECT_TRUE(timersStopped());
    EXPECT_TRUE(memo(1)->text().isEmpty());
}

} // namespace
