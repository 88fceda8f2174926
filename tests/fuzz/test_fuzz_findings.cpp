// Faults the event fuzzer found, each replayed as the shortest sequence of
// user actions that shows it.
#include "support/FormFixture.h"

#include "fuzz/EventFuzzer.h"
#include "fuzz/FuzzEvent.h"

#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Each finding is replayed as the events the fuzzer found it with, delivered
// by the fuzzer's own code, with the event loop run after each.
class FuzzFindings : public FormFixture {
public:
    using FormFixture::choose;
    using FormFixture::press;
    using FormFixture::type;

    void SetUp() override {
        FormFixture::SetUp();
        fuzzer = std::make_unique<fuzz::EventFuzzer>(*form, feedback, 1);
    }
    void TearDown() override {
        fuzzer.reset();
        FormFixture::TearDown();
    }

    void replay(fuzz::FuzzEvent event) {
        fuzzer->deliver(event);
        QApplication::processEvents();
    }
    // A key that types nothing, where a real keyboard sends it.
    void pressKey(Qt::Key key) {
        fuzz::FuzzEvent e;
        e.kind = fuzz::FuzzEvent::Kind::Key;
        e.key = key;
        replay(e);
    }
    void tapAlt() { pressKey(Qt::Key_Alt); }
    // A click on the title of a menu of the menu bar opens it.
    void openMenu(const char* menuName) {
        QMenuBar* bar = form->menuBar();
        QMenu* menu = bar->findChild<QMenu*>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        fuzz::FuzzEvent e;
        e.kind = fuzz::FuzzEvent::Kind::Click;
        e.point = bar->mapTo(form.get(), bar->actionGeometry(menu->menuAction()).center());
        replay(e);
        ASSERT_EQ(QApplication::activePopupWidget(), menu);
    }
    // The user works in another program for a moment and comes back.
    void switchAwayAndBack() {
        fuzz::FuzzEvent e;
        e.kind = fuzz::FuzzEvent::Kind::SwitchAway;
        replay(e);
        ASSERT_TRUE(form->isActiveWindow());
    }

    std::unique_ptr<fuzz::EventFuzzer> fuzzer;
};

// Coming back to a sheet row the focus never left (from another program, a
// menu closed without a choice, the menu bar left with Escape) is no arrival
// of the focus: what the row holds stays unselected, so the next key goes on
// at the caret instead of replacing the whole line.
struct ReturnCase {
    const char* name;
    std::function<void(FuzzFindings&)> leaveAndReturn;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturningToASheetRow : public FuzzFindings, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturningToASheetRow, KeepsWhatTheRowHolds) {
    choose("N21");
    type("hello");
    lineedits::PracticeField* row = form->sheet()->row(0);
    ASSERT_EQ(QApplication::focusWidget(), row);
    ASSERT_FALSE(row->hasSelectedText());

    GetParam().leaveAndReturn(*this);
    ASSERT_EQ(QApplication::focusWidget(), row);
    EXPECT_FALSE(row->hasSelectedText()) << "selected: " << row->selectedText().toStdString();
    type('x');
    EXPECT_EQ(row->text(), QStringLiteral("hellox"));
}

// The same round trips must leave the drill input's character selected, so
// that the next key replaces it: were it added instead, the input would no
// longer equal any prompt and every key from then on would beep.
class ReturningToTheDrillInput : public FuzzFindings, public testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturningToTheDrillInput, LetsTheNextKeyReplaceTheLastOne) {
    choose("asd");
    type('a');
    const drills::DrillStepper& stepper = form->drillView()->stepper();
    ASSERT_EQ(stepper.CurrentStep(), 101);
    ASSERT_EQ(QApplication::focusWidget(), child<drills::DrillInput>("Edit1"));

    GetParam().leaveAndReturn(*this);
    ASSERT_EQ(QApplication::focusWidget(), child<drills::DrillInput>("Edit1"));
    type('s');
    EXPECT_EQ(stepper.CurrentStep(), 102);
    EXPECT_EQ(feedback.beeps, 0);
}

// The way the end-to-end session chooses drills: from the keyboard, while
// the drill input still holds the last key of the drill before.
TEST_F(FuzzFindings, ADrillChosenFromTheKeyboardMenuTakesItsFirstKey) {
    choose("asd");
    type('a');
    tapAlt();
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
        pressKey(key); // 练习, opened on its first drill, then the second
    }
    const drills::DrillStepper& stepper = form->drillView()->stepper();
    ASSERT_EQ(stepper.CurrentStep(), 141);
    type('q');
    EXPECT_EQ(stepper.CurrentStep(), 142);
    EXPECT_EQ(feedback.beeps, 0);
}

// clang-format off
const ReturnCase kRoundTrips[] = {
    ReturnCase{"FromAnotherProgram", [](FuzzFindings& f) { f.switchAwayAndBack(); }},
    ReturnCase{"FromAMenuClosedWithEscape", [](FuzzFindings& f) {
        f.openMenu("N3");
        f.pressKey(Qt::Key_Escape);
        f.pressKey(Qt::Key_Escape);
    }},
    ReturnCase{"FromTheMenuBarLeftWithEscape", [](FuzzFindings& f) {
        f.tapAlt();
        f.pressKey(Qt::Key_Escape);
    }},
};
// clang-format on

std::string roundTripName(const testing::TestParamInfo<ReturnCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, ReturningToASheetRow, testing::ValuesIn(kRoundTrips), roundTripName);
INSTANTIATE_TEST_SUITE_P(Ways, ReturningToTheDrillInput, testing::ValuesIn(kRoundTrips), roundTripName);

} // namespace

namespace {

// Opening the sheet again, or filling its last row, empties every row for
// good: undo in a row brings back nothing of the old sheet.
TEST_F(FuzzFindings, UndoCannotBringBackASheetThatWasStartedOver) {
    struct Case {
        const char* name;
        std::function<void(FuzzFindings&)> startOver;
    };
    const Case cases[] = {
        {"opened again from the menu", [](FuzzFindings& f) { f.choose("N21"); }},
        {"last row filled",
         [](FuzzFindings& f) {
             // The rest of the first row, then ten rows more.
             const int rows = freepractice::FreePracticeSheet::kRows;
             const int length = freepractice::FreePracticeSheet::kRowLength;
             f.type(std::string(static_cast<std::size_t>(length - 5 + (rows - 1) * length), 'z'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose("N21");
        type("hello");
        c.startOver(*this);
        lineedits::PracticeField* first = form->sheet()->row(0);
        ASSERT_EQ(QApplication::focusWidget(), first);
        ASSERT_EQ(first->text(), QString());
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(first->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), first);
    }
}

} // namespace
