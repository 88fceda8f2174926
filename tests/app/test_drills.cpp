// The main window and the key drills, driven as a user drives them: menu
// choices and real key events sent to the window.
#include "support/FormFixture.h"

#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "drills/core/DrillCatalogue.h"
#include "drills/core/KeyRule.h"
#include "drills/core/StepTable.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>

#include <vector>

namespace {

// Drives the main window through menu choices and key events, then checks what a learner would see
// or hear: prompts, lit keys, check marks, panels, focus and beeps. A test usually chooses a
// drill, types or presses keys, and compares the stepper's step and highlights with the labels and
// with the running beep count in `feedback`. GoogleTest builds a new fixture for each test, so
// steps and beeps start afresh there, but they carry over between the rows of a loop inside one
// test. The accessors read the live form at each call, so a value needed for a before-and-after
// comparison must be saved first.
class Drills : public FormFixture {
protected:
    drills::DrillView& view() const { return *form->drillView(); }
    const drills::DrillStepper& stepper() const { return view().stepper(); }
    QString upper() const { return child<QLabel>("Label1")->text(); }
    QString lower() const { return child<QLabel>("Label2")->text(); }
    std::vector<int> lit() const { return stepper().visibleHighlights(); }
    // Gives -1 while no drill is chosen. That is no table entry, so use the result with
    // stepEntry() or keyFor() only after a choose().
    int step() const { return stepper().CurrentStep().value_or(-1); }
    // Collects the object names of the checked actions, whichever menu they are in. Sorting makes
    // the result independent of the order in which the form created them; capitals sort before
    // small letters, so "N9" comes before "asd".
    QStringList checkedItems() const {
        QStringList names;
        for (QAction* a : form->findChildren<QAction*>()) {
            if (a->isChecked()) {
                names << a->objectName();
            }
        }
        names.sort();
        return names;
    }
    // The character to type for step `s`: letters in small letters, as a
    // learner types them without Shift.
    static char keyFor(int s) {
        const char key = drills::stepEntry(s).key;
        // Only A to Z are changed: 'Q' gives 'q', while '1', '-' and '_' are returned as they are.
        // A symbol that needs Shift is therefore typed as the shifted character itself.
        return (key >= 'A' && key <= 'Z') ? static_cast<char>(key - 'A' + 'a') : key;
    }
};

// Lets a list be written inside an assertion macro. The preprocessor splits arguments at commas
// that only braces enclose, so a bare {41, 46} would become two arguments, while the parentheses
// of ids({41, 46}) hold it together.
std::vector<int> ids(std::initializer_list<int> list) {
    return std::vector<int>(list);
}

} // namespace

// The state before any menu choice: empty prompts, their captions hidden, nothing lit or checked,
// no panel open. The input already has the focus, so keys reach it without a click.
TEST_F(Drills, StartsWithNoDrillChosen) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("键韵V3.0"));
    EXPECT_EQ(upper(), QString());
    EXPECT_EQ(lower(), QString());
    EXPECT_FALSE(child("Label3")->isVisible());
    EXPECT_FALSE(child("Label4")->isVisible());
    EXPECT_EQ(child<QLabel>("Label9")->text(), QStringLiteral("您还没选择练习,请选择!"));
    EXPECT_TRUE(lit().empty());
    EXPECT_TRUE(checkedItems().isEmpty());
    EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus());
    for (QWidget* panel : {form->Panel1(), form->Panel2(), form->Panel3(), form->Panel4()}) {
        EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
    }
}

TEST_F(Drills, BeforeAnyDrillEveryCharacterBeeps) {
    type("aS;!_ 1");
    // The string has seven characters, counting the space, and each one beeps once because no
    // drill is there to accept it.
    EXPECT_EQ(feedback.beeps, 7);
    EXPECT_FALSE(stepper().CurrentStep().has_value());
    // Emptying the input before any drill matches the empty prompt; the
    // stepper has no step to advance from and nothing changes.
    press(Qt::Key_Backspace);
    EXPECT_EQ(feedback.beeps, 7);
    EXPECT_FALSE(stepper().CurrentStep().has_value());
    EXPECT_TRUE(lit().empty());
}

// One row per drill, giving what must show right after it is chosen. The values are written out
// here rather than read from the tables, so a wrong table entry makes the test fail.
struct DrillCase {
    // Becomes the suffix of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    // Index into kDrills. The loop test also looks at the entry after it to find where this
    // drill's steps end.
    int drill;
    const char* prompt;
    // The highlighted key first, then the Shift highlight if the character needs one: "_" gives
    // 41, 46. The comparison is by order as well as by content.
    std::vector<int> lit;
};

class EachDrill : public Drills, public testing::WithParamInterface<DrillCase> {};

// Checks everything a choice must set together: step, prompt, highlights, captions, status line,
// the single check mark and the focus. Choosing must not beep either, although it changes the
// prompt that the input is judged against.
TEST_P(EachDrill, ChoosingItStartsAtItsFirstStep) {
    const DrillCase& c = GetParam();
    const drills::Drill& d = drills::kDrills[static_cast<std::size_t>(c.drill)];
    choose(d.menuItem);
    EXPECT_EQ(step(), d.firstStep);
    EXPECT_EQ(upper(), QString::fromLatin1(c.prompt));
    EXPECT_EQ(lit(), c.lit);
    EXPECT_TRUE(child("Label3")->isVisible());
    EXPECT_TRUE(child("Label4")->isVisible());
    EXPECT_EQ(child<QLabel>("Label9")->text(), QString::fromUtf8(d.status));
    EXPECT_EQ(checkedItems(), QStringList{QString::fromLatin1(d.menuItem)});
    EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus());
    EXPECT_EQ(feedback.beeps, 0);
}

// Types the wanted key at each step and checks the stepper, the highlights and both labels after
// every key. The checks are ASSERTs because each key depends on the step reached by the one
// before; after a first mismatch the rest would only repeat it.
TEST_P(EachDrill, TypingTheRightKeysRunsTwiceRoundTheLoopWithoutABeep) {
    const DrillCase& c = GetParam();
    const drills::Drill& d = drills::kDrills[static_cast<std::size_t>(c.drill)];
    choose(d.menuItem);
    // One past the drill's last table entry: the next drill's first step, or one past the whole
    // table for the last drill. For N15, which starts at 261, the next drill starts at 281, so end
    // is 281.
    const int end =
        c.drill + 1 < drills::kDrillCount ? drills::kDrills[std::size_t(c.drill + 1)].firstStep : drills::kLastStep + 1;
    // Twice the number of entries. The last entry is the jump and takes no key, so this slightly
    // overshoots two rounds: for N15, 40 keys against at most 19 steps a round. The jump back is
    // thus crossed twice.
    const int keys = 2 * (end - d.firstStep);
    for (int i = 0; i < keys; ++i) {
        // Read before typing, because the right key moves the stepper on and the checks below need
        // the step that was left.
        const int s = step();
        type(keyFor(s));
        ASSERT_EQ(feedback.beeps, 0) << "step " << s << " key " << keyFor(s);
        // Silence alone does not prove that the key was accepted, so the step must also have
        // changed.
        ASSERT_NE(step(), s) << "step " << s << " did not advance";
        const std::optional<drills::KeyPrompt> p = drills::keyPrompt(drills::stepEntry(step()).key);
        // Rebuilt from the key of the step now shown, in the order the stepper reports it: the
        // key, then Shift. A shift of 0 means the character needs none.
        std::vector<int> expected{p->highlight};
        if (p->shift != 0) {
            expected.push_back(p->shift);
        }
        ASSERT_EQ(lit(), expected) << "after step " << s;
        ASSERT_EQ(upper(), QString(QLatin1Char(p->upper)));
        ASSERT_EQ(lower(), QString(QLatin1Char(p->lower)));
        // Entry end - 1 only sends the stepper back, so it must be passed through within the same
        // keystroke and never be left as the current step.
        ASSERT_LT(step(), end - 1) << "stopped on the jump entry";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, EachDrill, testing::Values(
    DrillCase{"asd", 0, "A", ids({1})},
    DrillCase{"qwe", 1, "Q", ids({9})},
    DrillCase{"zxc", 2, "Z", ids({17})},
    DrillCase{"tyg", 3, "T", ids({25})},
    DrillCase{"N123", 4, "1", ids({31})},
    DrillCase{"N15", 5, "-", ids({41})},
    DrillCase{"N16", 6, "_", ids({41, 46})},
    DrillCase{"N17", 7, "!", ids({31, 47})}),
    [](const testing::TestParamInfo<DrillCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(Drills, RightKeyAdvancesWrongKeyBeeps) {
    choose("asd");
    type('s');
    // A wrong key costs one beep and leaves the prompt and the highlight where they were, so the
    // learner can try the same step again.
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(upper(), QStringLiteral("A"));
    EXPECT_EQ(lit(), ids({1}));
    type('a');
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(upper(), QStringLiteral("S"));
    EXPECT_EQ(lower(), QStringLiteral("s"));
    EXPECT_EQ(lit(), ids({2}));
    // The typed "a" is held as "A" and stays selected, so the next character replaces it instead
    // of being added after it.
    EXPECT_EQ(child<drills::DrillInput>("Edit1")->selectedText(), QStringLiteral("A"));
}

// The other tests type small letters; here capitals must count as the same keys. Symbols have no
// such leniency, as the "-" and "_" test shows.
TEST_F(Drills, ALetterMatchesWithShiftAndCapsLockToo) {
    choose("asd");
    type('A');
    EXPECT_EQ(upper(), QStringLiteral("S"));
    type('S');
    EXPECT_EQ(upper(), QStringLiteral("D"));
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(Drills, TheSameKeyAgainIsJudgedAgain) {
    // After "a" the input holds "A", selected; a second "a" leaves the text
    // as it was but is still a keystroke, and S is asked for.
    choose("asd");
    type('a');
    type('a');
    EXPECT_EQ(feedback.beeps, 1);
    // The first "a" moved from 100 to 101. The second is wrong for S, so it beeps and the step
    // stays at 101.
    EXPECT_EQ(step(), 101);
}

TEST_F(Drills, AShiftedSymbolMustBeTypedShifted) {
    choose("N16");
    // "-" and "_" are on the same key, highlight 41, so only the character typed tells them apart.
    // Without Shift the key must count as wrong.
    type('-');
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(lit(), ids({41, 46}));
    type('_');
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(upper(), QStringLiteral("+"));
    // The key highlight moves from 41 to 42 while the Shift highlight 46 stays, since "+" needs
    // Shift too.
    EXPECT_EQ(lit(), ids({42, 46}));
}

// Caret keys must not drop the selection in the input. If they did, the next letter would join the
// old one, "A" and "S" together, and a right key would be judged wrong.
TEST_F(Drills, ARightKeyAfterACaretKeyIsRight) {
    struct CaretKey {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const CaretKey keys[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},
        {"End", Qt::Key_End, Qt::NoModifier},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        {"Ctrl+Shift+Left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    };
    auto* input = child<drills::DrillInput>("Edit1");
    for (const CaretKey& k : keys) {
        // Puts each row back at step 100, so rows do not depend on each other. The beep count is
        // not reset, which is why it is saved below.
        choose("asd");
        type('a'); // the input holds "A", the prompt is S
        const int beeps = feedback.beeps;
        press(k.key, k.modifiers);
        EXPECT_EQ(input->selectedText(), QStringLiteral("A")) << k.name << ": the character stays selected";
        type('s');
        EXPECT_EQ(feedback.beeps, beeps) << k.name << ": the right key after it beeped";
        EXPECT_EQ(step(), 102) << k.name;
        // The caret key moved the reader's caret over the spoken prompt,
        // and the next prompt put it back at the end.
        EXPECT_FALSE(input->reviewing()) << k.name;
    }
    choose("asd");
    press(Qt::Key_Left);
    EXPECT_TRUE(input->reviewing());
    // The caret rests at the end of the spoken prompt, whose last character is the key to press.
    // One Left lands just before that character: offset 3 in a four-character prompt such as "请按
    // S".
    EXPECT_EQ(input->reviewCaret(), input->spokenPrompt().size() - 1) << "Left reaches the key in the prompt";
}

// Once a drill is running the prompt is never empty, so an emptied input is a mismatch: it beeps
// and the step stays. The next right key is still accepted.
TEST_F(Drills, DeletingTheCharacterBeeps) {
    choose("asd");
    type('a');
    press(Qt::Key_Backspace);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(step(), 101);
    type('s');
    // Home goes first to show that it leaves the character selected: Delete then empties the
    // input, which gives the second beep.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(step(), 102);
}

TEST_F(Drills, ChoosingTheSameDrillAgainStartsItOver) {
    choose("asd");
    type("asdf");
    choose("asd");
    EXPECT_EQ(step(), 100);
    EXPECT_EQ(upper(), QStringLiteral("A"));
    EXPECT_EQ(lit(), ids({1}));
}

// Covers a choice made when the stepper is already on the drill's first step, reached by looping
// round. The highlights must be shown once, not added to those already lit: N16 must give 41, 46
// and nothing more.
TEST_F(Drills, ChoosingAgainAfterLoopingBackToTheFirstStepShowsOneHighlight) {
    struct Case {
        const char* item;
        // The step the drill starts on and its loop returns to; it ends the typing loop below.
        int first;
    };
    for (const Case& c : {Case{"N15", 261}, Case{"N16", 281}, Case{"N17", 321}}) {
        choose(c.item);
        // Run once round the loop, back onto the first step.
        do {
            type(keyFor(step()));
        } while (step() != c.first);
        choose(c.item);
        const std::optional<drills::KeyPrompt> p = drills::keyPrompt(drills::stepEntry(c.first).key);
        std::vector<int> expected{p->highlight};
        if (p->shift != 0) {
            expected.push_back(p->shift);
        }
        EXPECT_EQ(lit(), expected) << c.item;
        // The count runs across all three rows, so a beep in one row also fails the rows after it.
        EXPECT_EQ(feedback.beeps, 0) << c.item;
    }
}

TEST_F(Drills, AnotherDrillMovesTheCheckMarkAndTheStatus) {
    choose("asd");
    // Twenty right keys move one step each, from 100 to 120, so the drill is left in the middle.
    // Nothing of it may stay lit or checked once the next one is chosen.
    for (int i = 0; i < 20; ++i) {
        type(keyFor(step()));
    }
    ASSERT_EQ(step(), 120);
    choose("qwe");
    EXPECT_EQ(upper(), QStringLiteral("Q"));
    EXPECT_EQ(lit(), ids({9}));
    EXPECT_EQ(checkedItems(), QStringList{QStringLiteral("qwe")});
    EXPECT_EQ(child<QLabel>("Label9")->text(), QStringLiteral("您正在练习: Q W E R U I O P"));
}

TEST_F(Drills, TheAmpersandIsShownAsItself) {
    choose("N17");
    // Six right keys bring up the seventh prompt, the ampersand.
    type("!@#$%^");
    EXPECT_EQ(upper(), QStringLiteral("&"));
    EXPECT_EQ(lower(), QStringLiteral("&"));
    EXPECT_EQ(child<QLabel>("Label9")->text(), QStringLiteral("您正在练习: ! @ # $ % ^ & * ( )"));
    // In a Qt menu text a single & marks the mnemonic letter, so the action holds "&&" to show
    // one. The labels hold a single "&".
    EXPECT_EQ(form->menuAction(QStringLiteral("N17"))->text(), QStringLiteral("! @ # $ % ^ && * ( )"));
    EXPECT_EQ(child<QLabel>("Label1")->textFormat(), Qt::PlainText);
}

// The rows share one drill and never start it over, so a change made by any of these keys also
// shows in the rows that follow. F1 to F3 are left out because they do change the window.
TEST_F(Drills, KeysThatTypeNothingChangeNothing) {
    choose("asd");
    struct Chord {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Chord chords[] = {
        {"F4", Qt::Key_F4, Qt::NoModifier},
        {"F5", Qt::Key_F5, Qt::NoModifier},
        {"F12", Qt::Key_F12, Qt::NoModifier},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
        {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
    };
    for (const Chord& c : chords) {
        press(c.key, c.modifiers);
        EXPECT_EQ(feedback.beeps, 0) << c.name;
        EXPECT_EQ(step(), 100) << c.name;
        EXPECT_EQ(lit(), ids({1})) << c.name;
    }
}

TEST_F(Drills, ForeignCharactersAndPastesAreJudgedLikeKeys) {
    choose("asd");
    child<drills::DrillInput>("Edit1")->setFocus();
    // A character an input method would commit arrives as text and beeps.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QStringLiteral("中"));
    QGuiApplication::sendEvent(window(), &press);
    QGuiApplication::sendEvent(window(), &release);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(step(), 100);
    EXPECT_FALSE(child<drills::DrillInput>("Edit1")->testAttribute(Qt::WA_InputMethodEnabled));
    // A pasted small letter is upper-cased like a typed one.
    QGuiApplication::clipboard()->setText(QStringLiteral("a"));
    this->press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(step(), 101);
    // Two letters at once are judged as one wrong entry: one beep and no advance, even though the
    // first is the S being asked for.
    QGuiApplication::clipboard()->setText(QStringLiteral("sd"));
    this->press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(step(), 101);
}

// ---- the window's own keys and views ------------------------------------

TEST_F(Drills, F2CoversThePictureAndF1UncoversItInEveryView) {
    for (const char* view : {"asd", "N21", "N6", "N8"}) {
        choose(view);
        press(Qt::Key_F2);
        // Asks whether the panel is shown within the client area, whatever the state of the window
        // around it.
        EXPECT_TRUE(form->Panel1()->isVisibleTo(form->client())) << view;
        press(Qt::Key_F2);
        EXPECT_TRUE(form->Panel1()->isVisibleTo(form->client())) << view;
        press(Qt::Key_F1);
        EXPECT_FALSE(form->Panel1()->isVisibleTo(form->client())) << view;
        press(Qt::Key_F1);
        EXPECT_FALSE(form->Panel1()->isVisibleTo(form->client())) << view;
    }
}

TEST_F(Drills, F3HidesOnlyTheTestViewAndFocusesTheDrillInput) {
    // Each row's choices are made in order, so later ones open over earlier ones. All rows begin
    // with "asd", which closes the sheet, chart and test view left by the row before and restarts
    // the drill.
    struct Case {
        const char* name;
        std::vector<const char*> choices;
        // Names the panel that must still be showing after F3, as a pointer to the form's
        // accessor; null when no panel is left in front.
        QWidget* (app::TForm1::*inFront)();
    };
    const Case cases[] = {
        {"drill_view", {"asd"}, nullptr},
        {"test_view", {"asd", "N8"}, nullptr},
        {"sheet", {"asd", "N21"}, &app::TForm1::Panel2},
        {"chart", {"asd", "N6"}, &app::TForm1::Panel3},
        {"test_over_sheet", {"asd", "N21", "N8"}, &app::TForm1::Panel2},
    };
    for (const Case& c : cases) {
        for (const char* item : c.choices) {
            choose(item);
        }
        press(Qt::Key_F3);
        EXPECT_FALSE(form->Panel4()->isVisible()) << c.name;
        EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus()) << c.name;
        if (c.inFront != nullptr) {
            EXPECT_TRUE((form.get()->*c.inFront)()->isVisible()) << c.name;
        }
        // The drill goes on where it stopped, unseen under a panel.
        const int before = step();
        const int beeps = feedback.beeps;
        type(keyFor(before));
        EXPECT_EQ(feedback.beeps, beeps) << c.name;
        EXPECT_NE(step(), before) << c.name;
    }
}

// Drills and N21 share one group, so each unchecks the other; N9 is in a second group and keeps
// its mark throughout. The lists are in sorted order, with "N21" before "N9" because '2' sorts
// before '9'.
TEST_F(Drills, TheTwoCheckGroupsAreSeparate) {
    choose("asd");
    choose("N9");
    EXPECT_EQ(checkedItems(), (QStringList{QStringLiteral("N9"), QStringLiteral("asd")}));
    choose("zxc");
    EXPECT_EQ(checkedItems(), (QStringList{QStringLiteral("N9"), QStringLiteral("zxc")}));
    choose("N21");
    EXPECT_EQ(checkedItems(), (QStringList{QStringLiteral("N21"), QStringLiteral("N9")}));
    // Choosing a checked item again keeps it checked.
    choose("N21");
    EXPECT_EQ(checkedItems(), (QStringList{QStringLiteral("N21"), QStringLiteral("N9")}));
}

// Opens the sheet, the chart and the test view together and covers the picture. One drill choice
// must close all three, but it leaves the cover alone, since F1 is what removes that.
TEST_F(Drills, ChoosingADrillBringsTheDrillViewToTheFront) {
    choose("N21");
    choose("N6");
    choose("N8");
    press(Qt::Key_F2);
    choose("tyg");
    EXPECT_FALSE(form->Panel2()->isVisible());
    EXPECT_FALSE(form->Panel3()->isVisible());
    EXPECT_FALSE(form->Panel4()->isVisible());
    EXPECT_TRUE(form->Panel1()->isVisible()) << "the cover keeps its state";
}

TEST_F(Drills, QuitClosesTheWindow) {
    choose("N4");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Drills, CtrlQAndCtrlWCloseTheWindowFromEveryField) {
    struct Case {
        const char* name;
        const char* view;
        Qt::Key key;
    };
    const Case cases[] = {
        {"Ctrl+Q in the drill input", "asd", Qt::Key_Q},
        {"Ctrl+W in the drill input", "asd", Qt::Key_W},
        {"Ctrl+Q in a typing row", "N8", Qt::Key_Q},
        {"Ctrl+W in a sheet row", "N21", Qt::Key_W},
    };
    for (const Case& c : cases) {
        // The row before has closed the window, so it must be shown and made active again before
        // it can take keys.
        ASSERT_TRUE(WindowDriver::showActive(*form)) << c.name;
        choose(c.view);
        // Return is pressed first in the N8 view so that the chord starts from a typing row.
        // Wrapping in string_view compares the text; two const char pointers would be compared by
        // address.
        if (std::string_view(c.view) == "N8") {
            press(Qt::Key_Return);
        }
        // Read before the chord, because the name is wanted for the message after the window has
        // closed.
        const QString focused = QApplication::focusWidget()->objectName();
        press(c.key, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible()) << c.name << " (" << focused.toStdString() << ")";
    }
    // The quit item's caption shows no shortcut.
    EXPECT_TRUE(form->menuAction(QStringLiteral("N4"))->shortcut().isEmpty());
}

// ---- the layout -----------------------------------------------------------

TEST_F(Drills, TheWindowHasAFixedClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(form->client()->size(), QSize(592, 321));
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, so it is compared
    // with height() - 1. A menu bar that pushed the client area down without the window growing
    // would fail here.
    EXPECT_EQ(form->client()->geometry().bottom(), form->height() - 1) << "the client area is not cut off";
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(form->client()->palette().color(QPalette::Window), QColor(128, 0, 128));
}

TEST_F(Drills, TheMenuBarHoldsEveryItemInOrder) {
    QStringList menus;
    for (QAction* a : form->menuBar()->actions()) {
        menus << a->text();
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("文件"), QStringLiteral("教程"), QStringLiteral("练习"),
                                  QStringLiteral("测试"), QStringLiteral("关于")}));
    const QStringList items{QStringLiteral("N4"),  QStringLiteral("N6"),  QStringLiteral("asd"),  QStringLiteral("qwe"),
                            QStringLiteral("zxc"), QStringLiteral("tyg"), QStringLiteral("N123"), QStringLiteral("N15"),
                            QStringLiteral("N16"), QStringLiteral("N17"), QStringLiteral("N21"),  QStringLiteral("N8"),
                            QStringLiteral("N9"),  QStringLiteral("N10"), QStringLiteral("N11"),  QStringLiteral("N12"),
                            QStringLiteral("N13"), QStringLiteral("N14"), QStringLiteral("N19"),  QStringLiteral("N7"),
                            QStringLiteral("N22")};
    // The menu titles above are compared in order; the items are looked up one by one by object
    // name, so a renamed action fails here under its old name.
    for (const QString& name : items) {
        EXPECT_NE(form->menuAction(name), nullptr) << name.toStdString();
    }
    EXPECT_EQ(form->menuAction(QStringLiteral("N15"))->text(), QStringLiteral("- = [ ] '"));
    EXPECT_EQ(form->menuAction(QStringLiteral("N16"))->text(), QStringLiteral("_ + { } : \" < > ?"));
    EXPECT_EQ(form->menuAction(QStringLiteral("N19"))->text(), QStringLiteral("测试八"));
    // These four run a command rather than select something, so they can never show up in
    // checkedItems().
    for (const char* plain : {"N4", "N6", "N7", "N22"}) {
        EXPECT_FALSE(form->menuAction(QString::fromLatin1(plain))->isCheckable()) << plain;
    }
}

struct LabelCase {
    const char* name;
    QRect geometry; // width/height -1: sized to its text
    // Font height in pixels, not points, so it does not vary with the screen's resolution setting.
    int pixels;
    bool bold;
    QColor color;
    // Null leaves the text unchecked, while "" demands an empty label, as for the two prompts
    // before a drill is chosen.
    const char* text;
};

TEST_F(Drills, EveryLabelSitsWhereItShould) {
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    const LabelCase cases[] = {
        {"Label1", {326, 7, -1, -1}, 35, true, yellow, ""},
        {"Label2", {480, 10, -1, -1}, 29, true, yellow, ""},
        {"Label3", {246, 8, 73, 29}, 29, false, white, "练习:"},
        {"Label4", {424, 16, 53, 21}, 21, false, white, "小写:"},
        {"Label9", {218, 256, -1, -1}, 13, false, white, "您还没选择练习,请选择!"},
        {"Label12", {16, 292, 328, 16}, 16, false, white, nullptr},
        {"zuozhe", {382, 292, 72, 16}, 16, false, white, "程序设计:"},
    };
    for (const LabelCase& c : cases) {
        auto* label = form->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->pos(), c.geometry.topLeft()) << c.name;
        // Labels that fit their text have a size that depends on the installed fonts, so only
        // their position is checked.
        if (c.geometry.width() > 0) {
            EXPECT_EQ(label->size(), c.geometry.size()) << c.name;
        }
        EXPECT_EQ(label->font().pixelSize(), c.pixels) << c.name;
        EXPECT_EQ(label->font().bold(), c.bold) << c.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color) << c.name;
        if (c.text != nullptr) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
        }
        // Plain text keeps Qt from guessing at markup, so prompts such as "<" and "&" are shown
        // literally.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.name;
    }
    auto* image2 = form->findChild<QLabel*>(QStringLiteral("Image2"));
    ASSERT_NE(image2, nullptr);
    EXPECT_EQ(image2->geometry(), QRect(464, 280, 103, 36));
    EXPECT_EQ(image2->toolTip(), QStringLiteral("谢谢使用键韵V3.0,请多多支持中国的软件事业!"));
    EXPECT_FALSE(image2->pixmap().isNull());
    // At y = 336 the input starts below a client area 321 high, so it is out of view if its parent
    // starts at the client's top. It must still exist and hold the focus, as it receives the
    // drill's keys.
    EXPECT_EQ(child<drills::DrillInput>("Edit1")->geometry(), QRect(160, 336, 33, 21));
}

TEST_F(Drills, PanelsAreStackedCoverSheetChartTestView) {
    // Qt keeps sibling widgets in stacking order in this list, with the last on top, so a larger
    // index means nearer the front. Changing the order in which the panels are created or raised
    // would change it.
    const QObjectList& children = form->client()->children();
    const auto at = [&](QWidget* w) { return children.indexOf(w); };
    EXPECT_LT(at(form->drillView()->Image1()), at(form->Panel1()));
    EXPECT_LT(at(form->Panel1()), at(form->Panel2()));
    EXPECT_LT(at(form->Panel2()), at(form->Panel3()));
    EXPECT_LT(at(form->Panel3()), at(form->Panel4()));
    EXPECT_EQ(form->Panel1()->geometry(), QRect(16, 48, 558, 201));
    EXPECT_EQ(form->Panel2()->geometry(), QRect(16, 8, 561, 270));
    EXPECT_EQ(form->Panel3()->geometry(), QRect(6, 8, 580, 273));
    EXPECT_EQ(form->Panel4()->geometry(), QRect(6, 8, 580, 306));
}

TEST_F(Drills, AScreenReaderIsToldTheKeyToPress) {
    choose("asd");
    type('a');
    EXPECT_EQ(child<drills::DrillInput>("Edit1")->accessibleName(), QStringLiteral("练习输入"));
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(child<drills::DrillInput>("Edit1"));
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->textInterface(), nullptr);
    // The input's accessible text is the spoken prompt, not the "A" it really holds, so a reader
    // on the focused field hears the next key instead of the last one.
    EXPECT_EQ(input->textInterface()->text(0, -1), QStringLiteral("请按 S"));
    QAccessibleInterface* prompt = QAccessible::queryAccessibleInterface(child<QLabel>("Label1"));
    ASSERT_NE(prompt, nullptr);
    // The visible prompt label gives the same key as its name, so both ways of reading the window
    // agree after a step.
    EXPECT_EQ(prompt->text(QAccessible::Name), QStringLiteral("S"));
}
