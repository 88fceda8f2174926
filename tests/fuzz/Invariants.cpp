/*
 * Judges snapshots of the window taken around a fuzz event, in two ways: checkState applies rules
 * that one snapshot must satisfy by itself, while checkTransition compares the snapshots before
 * and after with what the event should have done. Both append messages to the caller's fault list
 * through a Checker and carry on after a failure, so one event can yield several. Expected results
 * come from the program's own tables and stepper and from a small model of a line edit. The model
 * works on the snapshot from before the event and returns an empty optional when it can't foresee
 * the result; the checks that depend on it are then skipped.
 */
#include "fuzz/Invariants.h"

#include "app/GuideTexts.h"
#include "drills/core/DrillCatalogue.h"
#include "drills/core/DrillStepper.h"
#include "drills/core/KeyRule.h"
#include "drills/core/StepTable.h"
#include "lineedits/WholeCharacters.h"
#include "typingtests/core/TestPassages.h"
#include "typingtests/core/TestRun.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

namespace fuzz {

namespace {

// Serves both as the maxLength each sheet row must have and as the caret position at which a row
// hands the focus on.
constexpr int kSheetRowLength = 50;
constexpr int kLastMemo = FormState::kRows - 1;
constexpr int kLastSheetRow = FormState::kSheetRows - 1;
// Free practice is the last item of the practice group, index 8 of 9. The drill items come before
// it, at the same indexes as their entries in drills::kDrills.
constexpr int kFreePracticeItem = FormState::kPracticeItems - 1;
// The resting text has two zeros on each side, a form that clockFormat in checkState does not
// match, so the checks compare against it separately.
const QString kClockAtRest = QStringLiteral("00:00");

// Indexed by test number, in the order of typingtests::kTestPassages. The last name breaks the
// numbering (N14 is followed by N19), so the index can't be worked out from the name.
const std::array<const char*, FormState::kTestItems> kTestItemNames{"N8",  "N9",  "N10", "N11",
                                                                    "N12", "N13", "N14", "N19"};

QString clockTextOf(int clockSeconds) {
    return QString::fromStdString(typingtests::clockText(clockSeconds));
}

std::string str(const QString& text) {
    return text.toStdString();
}

std::string quoted(const QString& text) {
    std::string q(1, '"');
    q += str(text);
    q += '"';
    return q;
}

// Ids 3 and 12 give "{Shape3,Shape12}"; an empty list gives "{}".
std::string describe(const std::vector<int>& ids) {
    std::ostringstream out;
    out << "{";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        out << (i == 0 ? "" : ",") << "Shape" << ids[i];
    }
    out << "}";
    return out.str();
}

std::string describe(const std::optional<int>& step) {
    return step ? std::to_string(*step) : std::string("none");
}

// The highlights a prompt entry lights, in ascending order.
std::vector<int> promptHighlights(int step) {
    // An entry may have no prompt, and then no highlights are foreseen. The step must lie inside
    // the table; checkState makes sure of that before it asks.
    const std::optional<drills::KeyPrompt> prompt = drills::keyPrompt(drills::stepEntry(step).key);
    if (!prompt) {
        return {};
    }
    std::vector<int> ids{prompt->highlight};
    // A shift of 0 means the prompt needs no second highlight.
    if (prompt->shift != 0) {
        ids.push_back(prompt->shift);
    }
    // checkState compares this list with the captured one element by element, so the order counts
    // as much as the ids.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Runs a DrillStepper of its own, so the rule for what follows a step is the program's and isn't
// repeated here. With no step, the fresh stepper is advanced from its initial state, which gives
// the step expected when a prompt is matched before any drill.
std::optional<int> successor(std::optional<int> step) {
    drills::DrillStepper stepper;
    if (step) {
        stepper.SetStep(*step);
    }
    stepper.Advance();
    return stepper.CurrentStep();
}

// Stricter than a conversion to int: "0" and "17" pass, but an empty text, a sign or a leading
// zero as in "07" does not.
bool isDecimal(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^(0|[1-9][0-9]*)$"));
    return decimal.match(text).hasMatch();
}

// The drill input upper-cases the small letters a to z, nothing else.
QChar upperCased(QChar c) {
    // For example 'q' (113) becomes 113 - 97 + 65 = 81, 'Q'. Accented letters fall outside the
    // range and come back as they are.
    return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 'a' + 'A') : c;
}

// What a line edit holds after an edit of the user's.
struct Edit {
    // Says that an edit took place, not that the text differs: typing "a" over a selected "a" sets
    // it although the text ends up the same. The owner of the field still judges such an edit.
    bool changed = false;
    QString text;
    int caret = 0;
};

// Printable ASCII, 0x20 to 0x7e. Such a character is one QChar, so deleteFrom can treat one
// position as one character.
bool plain(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() < 0x7f;
}

// The selection, if any, is replaced by `inserted`; otherwise it goes in at
// the caret, as much of it as there is room for.
Edit insertInto(const LineState& line, const QString& inserted) {
    Edit t{false, line.text, line.caret};
    if (line.hasSelection()) {
        // The selection goes first because its room counts for the new text. With maxLength 5,
        // text "abcde", "bc" selected and "xyz" inserted, "ade" remains, two characters fit, and
        // the result is "axyde" with the caret at 3.
        t.text.remove(line.selectionStart, line.selectionLength);
        t.caret = line.selectionStart;
        t.changed = true;
    }
    // The lower bound of 0 matters: QString::left returns the whole string for a negative count,
    // so a line already over its limit would seem to accept everything.
    QString fits = inserted.left(std::max<qsizetype>(0, line.maxLength - t.text.size()));
    // A character that the limit would cut in two is dropped whole.
    if (fits.size() < inserted.size() && !fits.isEmpty() && fits.back().isHighSurrogate()) {
        fits.chop(1);
    }
    if (!fits.isEmpty()) {
        t.text.insert(t.caret, fits);
        t.caret += static_cast<int>(fits.size());
        t.changed = true;
    }
    return t;
}

// Delete (forward) or Backspace (backward): the selection, or one plain
// character next to the caret.
std::optional<Edit> deleteFrom(const LineState& line, bool forward) {
    // An untouched copy with `changed` false means that the key does nothing, which callers do
    // check. An empty optional means that the result is unknown, and callers then check nothing.
    Edit t{false, line.text, line.caret};
    if (line.hasSelection()) {
        t.text.remove(line.selectionStart, line.selectionLength);
        t.caret = line.selectionStart;
        t.changed = true;
        return t;
    }
    // Delete takes the character at the caret, Backspace the one before it. In "abc" with the
    // caret at 2, Delete removes "c" and Backspace removes "b".
    const int at = forward ? line.caret : line.caret - 1;
    // Catches Backspace at the start, where `at` is -1, and Delete at the end, where `at` equals
    // the size, before the text is indexed.
    if (at < 0 || at >= line.text.size()) {
        return t; // nothing to delete
    }
    // Combining marks and surrogate pairs go by clusters: not foreseen here.
    if (!plain(line.text[at]) || (at + 1 < line.text.size() && !plain(line.text[at + 1]))) {
        return std::nullopt;
    }
    t.text.remove(at, 1);
    // For Delete this is where the caret already was; for Backspace it is one position to the
    // left.
    t.caret = at;
    t.changed = true;
    return t;
}

// Combinations such as Ctrl+Delete don't count, so predictEdit makes no deletion out of them.
bool isPlainKey(const FuzzEvent& e, Qt::Key key) {
    return e.kind == FuzzEvent::Kind::Key && e.key == key && e.modifiers == Qt::NoModifier;
}

// The edit `e` makes to a focused line edit, if it is one this knows how to
// foresee. A typing row drops Backspace, Enter and their control characters;
// the drill input upper-cases small letters.
std::optional<Edit> predictEdit(const LineState& line, const FuzzEvent& e, bool typingRow, bool upperCasing) {
    // After a redo QLineEdit can keep a stale selection range that it no
    // longer reports (no start, yet a length); what the next key does to it
    // is Qt's own affair.
    if (line.selectionStart < 0 && line.selectionLength != 0) {
        return std::nullopt;
    }
    // Stays empty for events that no branch below handles, such as arrow keys or menu items; the
    // caller then skips its outcome checks.
    std::optional<Edit> t;
    // Looks at the attached text as well as the key, since a key event can carry a control
    // character that its key code doesn't show. Modifiers are ignored here, unlike in isPlainKey.
    const bool filtered = e.kind == FuzzEvent::Kind::Key &&
                          (e.key == Qt::Key_Backspace || e.key == Qt::Key_Return || e.key == Qt::Key_Enter ||
                           e.keyText == QLatin1String("\x08") || e.keyText == QLatin1String("\x0d"));
    // Has to come before the Backspace branch, which would otherwise foresee a deletion in a row
    // that drops the key.
    if (typingRow && filtered) {
        t = Edit{false, line.text, line.caret};
    } else if (e.kind == FuzzEvent::Kind::Type) {
        t = insertInto(line, QString(e.character));
    } else if (e.kind == FuzzEvent::Kind::Paste) {
        t = insertInto(line, e.pasteText);
    } else if (isPlainKey(e, Qt::Key_Delete)) {
        t = deleteFrom(line, true);
    } else if (isPlainKey(e, Qt::Key_Backspace)) {
        t = deleteFrom(line, false);
    }
    // Converts the whole text, not just the inserted part. The length stays the same, so the caret
    // remains right.
    if (t && upperCasing) {
        for (QChar& c : t->text) {
            c = upperCased(c);
        }
    }
    return t;
}

std::string describeEdit(const FuzzEvent& e) {
    switch (e.kind) {
    case FuzzEvent::Kind::Type:
        return "typing " + quoted(QString(e.character));
    case FuzzEvent::Kind::Paste:
        return "pasting " + quoted(e.pasteText);
    default:
        return e.description;
    }
}

// Gathers faults in a list that the caller owns and that must outlive the checker. The message is
// built before expect is called, even when the check passes, so a message must not index or
// dereference anything that its own condition is there to guard.
class Checker {
public:
    explicit Checker(Faults& faults) : faults_(faults) {}

    // Records a fault when `ok` is false.
    void expect(bool ok, const std::string& what) {
        if (!ok) {
            faults_.push_back(what);
        }
    }

private:
    Faults& faults_;
};

// A run was (re)started by StartRun during this event: everything StartRun
// sets is as it leaves it.
bool looksFreshlyStarted(const FormState& s) {
    // The clock's text is left out on purpose: only its seconds must be 0, because the old text
    // may stand until the next tick.
    return s.timersOn() && !s.startEnabled && s.errors == QStringLiteral("0") && s.allMemosEmpty() &&
           s.seconds == QStringLiteral("0") && s.clockSeconds == 0;
}

bool isEnterKey(const FuzzEvent& e) {
    return e.kind == FuzzEvent::Kind::Key && (e.key == Qt::Key_Return || e.key == Qt::Key_Enter) &&
           e.modifiers == Qt::NoModifier;
}

// An open menu, or a menu bar in keyboard mode, takes the keys instead of the focus widget.
// Without this test, the checks on typing would expect edits that were never made.
bool keysReachTheFocus(const FormState& before) {
    return before.windowVisible && before.windowActive && !before.popupOpen && !before.menuBarFocus;
}

void expectStartRun(Checker& c, const FormState& after, const std::string& why) {
    c.expect(looksFreshlyStarted(after), why + ": the run is not freshly started (timers, Start, errors " +
                                             quoted(after.errors) + ", rows, seconds " + quoted(after.seconds) + ")");
    c.expect(after.focusedMemo == 0, why + ": focus is on " + str(after.focusName) + ", not Memo1");
}

// Asks for more than expectStartRun does: the clock's text must be back at rest too. The error
// count must keep its value from before, so the result of the run stays readable after it stops;
// it is a start that sets it to 0.
void expectStopRun(Checker& c, const FormState& before, const FormState& after, const std::string& why) {
    c.expect(!after.timer1 && !after.timer2, why + ": timers still on");
    c.expect(after.allMemosEmpty(), why + ": typing rows not cleared");
    c.expect(after.seconds == QStringLiteral("0") && after.clockSeconds == 0 && after.clock == kClockAtRest,
             why + ": counters not reset (seconds " + quoted(after.seconds) + ", clock " + quoted(after.clock) + ")");
    c.expect(after.startEnabled, why + ": Start not enabled");
    c.expect(after.button4Focused, why + ": focus is on " + str(after.focusName) + ", not Button4");
    c.expect(after.errors == before.errors,
             why + ": error count changed from " + str(before.errors) + " to " + str(after.errors));
}

// Tries the drills, then the tests, then the single items, and stops at the first group that knows
// the name. A name found in none of them is not checked.
void checkMenuItem(Checker& c, const FormState& before, const FuzzEvent& e, const FormState& after) {
    const QString& name = e.action;
    for (int d = 0; d < drills::kDrillCount; ++d) {
        const drills::Drill& drill = drills::kDrills[static_cast<std::size_t>(d)];
        if (name != QLatin1String(drill.menuItem)) {
            continue;
        }
        // The panel indexes are one below the names: 0 is the cover, 1 the practice sheet, 2 the
        // chart and 3 the test view.
        c.expect(!after.panelVisible[1] && !after.panelVisible[2] && !after.panelVisible[3],
                 "a drill leaves a view over the drill view");
        c.expect(after.panelVisible[0] == before.panelVisible[0], "a drill changed the cover");
        // An empty step compares unequal to any number, so a drill that sets no step fails here
        // too.
        c.expect(after.step == drill.firstStep,
                 "drill starts at " + describe(after.step) + ", not at " + std::to_string(drill.firstStep));
        // checkedPractice gives -1 for several marks as well as for none, so this one comparison
        // also demands that no other practice item is checked.
        c.expect(after.checkedPractice() == d, "the drill's item is not the one checked");
        c.expect(after.testChecked == before.testChecked, "a drill changed the test check marks");
        c.expect(after.edit1Focused, "after a drill the focus is on " + str(after.focusName));
        c.expect(after.label9 == QString::fromUtf8(drill.status), "status is " + quoted(after.label9));
        return;
    }
    for (int t = 0; t < typingtests::kTestCount; ++t) {
        if (name != QLatin1String(kTestItemNames[static_cast<std::size_t>(t)])) {
            continue;
        }
        c.expect(after.panelVisible[3], "a test does not show the test view");
        c.expect(after.checkedTest() == t, "the test's item is not the one checked");
        c.expect(after.practiceChecked == before.practiceChecked, "a test changed the practice check marks");
        const typingtests::TestPassage& passage = typingtests::kTestPassages[static_cast<std::size_t>(t)];
        for (std::size_t i = 0; i < passage.size(); ++i) {
            c.expect(str(after.reference[i]) == passage[i], "reference row " + std::to_string(i + 1) + " is wrong");
        }
        c.expect(after.stopEnabled, "Stop disabled after choosing a test");
        // Choosing a test must leave the run as clicking Stop does, with the focus on Button4 and
        // the error count kept, even if a run was on.
        expectStopRun(c, before, after, "choosing a test");
        return;
    }
    if (name == QLatin1String("N21")) {
        c.expect(after.panelVisible[1] && !after.panelVisible[2] && !after.panelVisible[3],
                 "free practice: the sheet is not in front");
        c.expect(after.allSheetRowsEmpty(), "free practice: the sheet is not empty");
        c.expect(after.focusedSheetRow == 0, "free practice: focus is on " + str(after.focusName));
        c.expect(after.checkedPractice() == kFreePracticeItem, "free practice is not the one checked");
        c.expect(after.testChecked == before.testChecked, "free practice changed the test check marks");
    } else if (name == QLatin1String("N6")) {
        c.expect(after.panelVisible[2] && !after.panelVisible[3], "the chart is not shown over the test view");
        // The chart may cover the sheet but must not show or hide it.
        c.expect(after.panelVisible[1] == before.panelVisible[1], "the chart changed the sheet");
    } else if (name == QLatin1String("N7") || name == QLatin1String("N22")) {
        const QString text = name == QLatin1String("N7") ? app::helpText() : app::aboutText();
        // The recorder's counts are compared by difference, since they run on from one event to
        // the next.
        c.expect(after.beeps == before.beeps + 1, "no beep before the guide text");
        c.expect(after.messages == before.messages + 1 && after.lastMessage == text, "guide text not shown");
    } else if (name == QLatin1String("N4")) {
        c.expect(!after.windowVisible, "退出 did not close the window");
    }
}

} // namespace

void checkState(const FormState& s, Faults& faults) {
    Checker c(faults);
    // No mark at all is accepted, as nothing needs to be chosen yet; two or more are a fault.
    const auto practiceMarks = std::count(s.practiceChecked.begin(), s.practiceChecked.end(), true);
    const auto testMarks = std::count(s.testChecked.begin(), s.testChecked.end(), true);
    c.expect(practiceMarks <= 1, std::to_string(practiceMarks) + " check marks in the practice group");
    c.expect(testMarks <= 1, std::to_string(testMarks) + " check marks in the test group");
    c.expect(s.otherItemsChecked == 0, "an item outside the two groups is checked");

    // The step counter and what it shows.
    if (s.step) {
        const int n = *s.step;
        const bool inTable = n >= drills::kFirstStep && n <= drills::kLastStep;
        c.expect(inTable, "step counter " + std::to_string(n) + " outside the table");
        // The table is looked up only for a step inside it; a step outside has been reported just
        // above.
        if (inTable) {
            // Jump entries only lead on to another step, so a counter left on one means that a
            // jump wasn't followed.
            c.expect(!drills::stepEntry(n).isJump(), "step counter " + std::to_string(n) + " rests on a jump entry");
            const std::optional<drills::KeyPrompt> p = drills::keyPrompt(drills::stepEntry(n).key);
            // An entry without a prompt puts no demand on the labels or highlights.
            if (p) {
                c.expect(s.label1 == QString(QChar::fromLatin1(p->upper)) &&
                             s.label2 == QString(QChar::fromLatin1(p->lower)),
                         "step " + std::to_string(n) + " shows prompts " + quoted(s.label1) + "/" + quoted(s.label2));
                c.expect(s.highlights == promptHighlights(n), "step " + std::to_string(n) + " lights " +
                                                                  describe(s.highlights) + ", not " +
                                                                  describe(promptHighlights(n)));
            }
        }
        c.expect(s.label3Visible && s.label4Visible, "prompt captions hidden while a drill is chosen");
    } else {
        c.expect(s.label1.isEmpty() && s.label2.isEmpty(), "prompts shown before any drill");
        c.expect(s.highlights.empty(), "highlights " + describe(s.highlights) + " before any drill");
        // The range ends one short to leave out free practice, which can be checked without a
        // drill ever having started.
        c.expect(std::none_of(s.practiceChecked.begin(), s.practiceChecked.end() - 1, [](bool b) { return b; }),
                 "a drill item is checked but no drill was started");
    }

    // The test view.
    const int test = s.checkedTest();
    for (int i = 0; i < FormState::kRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string row = "Memo" + std::to_string(i + 1);
        c.expect(s.memo[k].text.size() <= s.reference[k].size(),
                 row + " holds " + std::to_string(s.memo[k].text.size()) + " characters, its line " +
                     std::to_string(s.reference[k].size()));
        // The limits and reference lines are tied to a passage only while exactly one test is
        // checked; otherwise `test` is -1 and must not be used as an index.
        if (test >= 0) {
            c.expect(s.memo[k].maxLength == s.reference[k].size(),
                     row + " accepts " + std::to_string(s.memo[k].maxLength) + " characters, its line has " +
                         std::to_string(s.reference[k].size()));
            c.expect(str(s.reference[k]) == typingtests::kTestPassages[static_cast<std::size_t>(test)][k],
                     "reference row " + std::to_string(i + 1) + " is not the checked test's line");
        }
    }
    c.expect(s.timer1 == s.timer2,
             std::string("Timer1 ") + (s.timer1 ? "on" : "off") + " but Timer2 " + (s.timer2 ? "on" : "off"));
    c.expect(isDecimal(s.errors), "error count " + quoted(s.errors) + " is no number");
    c.expect(isDecimal(s.seconds), "seconds counter " + quoted(s.seconds) + " is no number");
    // Each part runs from 0 to 59 without a leading zero, so "3:7" and "12:45" match while "03:07"
    // does not.
    static const QRegularExpression clockFormat(QStringLiteral("^([0-9]|[1-5][0-9]):([0-9]|[1-5][0-9])$"));
    c.expect(s.clock == kClockAtRest || clockFormat.match(s.clock).hasMatch(), "clock shows " + quoted(s.clock));
    c.expect(s.clockSeconds >= 0, "clock seconds negative");
    // If just one timer is on, the comparison of the two above has already reported it, and the
    // rules for rest are not applied.
    if (!s.timer1 && !s.timer2) {
        c.expect(s.allMemosEmpty(), "typing rows hold text while no run is on");
        c.expect(s.seconds == QStringLiteral("0") && s.clockSeconds == 0 && s.clock == kClockAtRest,
                 "counters not at rest while no run is on (seconds " + quoted(s.seconds) + ", clock " +
                     quoted(s.clock) + ")");
        c.expect(s.startEnabled, "Start disabled while no run is on");
    }
    c.expect(!s.panelVisible[3] || test >= 0, "the test view is shown but no test is checked");

    // The free practice sheet.
    for (int k = 0; k < FormState::kSheetRows; ++k) {
        const LineState& r = s.sheetRow[static_cast<std::size_t>(k)];
        // The sheet's rows start at Edit3, so index 0 is reported as Edit3 and index 10 as Edit13.
        c.expect(r.text.size() <= kSheetRowLength && r.maxLength == kSheetRowLength,
                 "sheet row Edit" + std::to_string(k + 3) + " holds " + std::to_string(r.text.size()) + " characters");
    }
    c.expect(!s.panelVisible[1] || s.checkedPractice() == kFreePracticeItem,
             "the sheet is shown but 自由练习 is not checked");

    // No field holds half a character.
    const auto whole = [&c](const LineState& line, const std::string& name) {
        c.expect(!lineedits::hasHalfCharacters(line.text), name + " holds half a character: " + quoted(line.text));
    };
    whole(s.edit1, "Edit1");
    for (int i = 0; i < FormState::kRows; ++i) {
        whole(s.memo[static_cast<std::size_t>(i)], "Memo" + std::to_string(i + 1));
    }
    for (int k = 0; k < FormState::kSheetRows; ++k) {
        whole(s.sheetRow[static_cast<std::size_t>(k)], "sheet row Edit" + std::to_string(k + 3));
    }

    // Keys always go somewhere the user could type.
    if (s.windowVisible && s.windowActive && !s.popupOpen) {
        c.expect(s.focus != nullptr, "the active window has no focus widget");
        // A missing focus widget passes here, so it is reported once and not also as hidden.
        c.expect(s.focus == nullptr || s.focusVisible, "the focus is on the hidden " + str(s.focusName));
    }
}

// Goes from the general to the particular: rules for all events first, then the outcome by kind of
// event, and last, if keys could reach the focus, what the focused widget should have done. Apart
// from the mark that tells a restarted drill, expectations are drawn mainly from `before`, because
// the event may have cleared rows and counters.
void checkTransition(const FormState& before, const FuzzEvent& e, const FormState& after, Faults& faults) {
    Checker c(faults);
    using Kind = FuzzEvent::Kind;

    // The step counter: stays, advances on a judged keystroke, or restarts
    // with the drill now checked. It never loses its value.
    if (before.step) {
        c.expect(after.step.has_value(), "the step counter lost its value");
    }
    if (after.step != before.step) {
        const int checked = after.checkedPractice();
        // The range is tested before the lookup, so neither -1 nor an item past the drills indexes
        // kDrills.
        const bool restarted = checked >= 0 && checked < drills::kDrillCount &&
                               after.step == drills::kDrills[static_cast<std::size_t>(checked)].firstStep;
        const bool advanced = before.edit1Focused && after.step == successor(before.step);
        c.expect(restarted || advanced, "step moved from " + describe(before.step) + " to " + describe(after.step) +
                                            " (expected " + describe(before.step) + ", " +
                                            describe(successor(before.step)) + " or a drill's first step)");
    }

    // The error count within a run.
    const int e0 = before.errors.toInt();
    const int e1 = after.errors.toInt();
    const bool startRun = looksFreshlyStarted(after);
    const bool keystrokeRun = !before.timersOn(); // a change with the timers off starts a run of its own
    if (e1 < e0) {
        // The count left by a stopped run gives way to a new one at the first change in a row.
        // From 7 it may fall to 0 if that keystroke is right, or to 1 if it is wrong.
        c.expect(startRun || (keystrokeRun && before.focusedMemo >= 0 && e1 <= 1),
                 "error count fell from " + std::to_string(e0) + " to " + std::to_string(e1) + " during a run");
    }
    if (e1 > e0) {
        c.expect(before.focusedMemo >= 0 && keysReachTheFocus(before),
                 "error count rose from " + std::to_string(e0) + " to " + std::to_string(e1) +
                     " without a typing row in focus (focus " + str(before.focusName) + ")");
        c.expect(e1 == e0 + 1 || (keystrokeRun && e1 <= 1),
                 "error count rose from " + std::to_string(e0) + " to " + std::to_string(e1) + " in one event");
    }

    // The clock shows its seconds, or rests, or keeps its text after a
    // restart until the next tick.
    c.expect(after.clock == clockTextOf(after.clockSeconds) ||
                 (after.clock == kClockAtRest && after.clockSeconds == 0) ||
                 (after.clock == before.clock && after.clockSeconds == 0),
             "clock shows " + quoted(after.clock) + " at " + std::to_string(after.clockSeconds) + " clock seconds");

    // Feedback: one beep at most, and a message only after a beep.
    const int beeps = after.beeps - before.beeps;
    const int messages = after.messages - before.messages;
    c.expect(beeps >= 0 && beeps <= 1, std::to_string(beeps) + " beeps in one event");
    // Together with the limit of one beep, this also allows one message at most.
    c.expect(messages >= 0 && messages <= beeps,
             std::to_string(messages) + " messages after " + std::to_string(beeps) + " beeps");
    if (messages > 0) {
        static const QRegularExpression speed(QStringLiteral("^您的速度为每分钟：(0|[1-9][0-9]*)字$"));
        c.expect(after.lastMessage == app::helpText() || after.lastMessage == app::aboutText() ||
                     speed.match(after.lastMessage).hasMatch(),
                 "unexpected message " + quoted(after.lastMessage));
    }

    // Where the event is simple enough to foresee, its outcome.
    switch (e.kind) {
    // Each timer has its own counter: Timer1 the seconds shown, Timer2 the seconds behind the
    // clock. A single tick is checked against its own counter.
    case Kind::Tick1:
        c.expect(after.seconds.toInt() == before.seconds.toInt() + 1,
                 "Timer1 tick: seconds counter " + quoted(before.seconds) + " -> " + quoted(after.seconds));
        break;
    case Kind::Tick2:
        c.expect(after.clockSeconds == before.clockSeconds + 1 && after.clock == clockTextOf(after.clockSeconds),
                 "Timer2 tick: clock " + quoted(after.clock) + " at " + std::to_string(after.clockSeconds));
        break;
    case Kind::Seconds:
        // Both counters must move by the same amount: with a count of 5, a seconds counter at 12
        // must read 17, and the clock's seconds must also be 5 higher.
        c.expect(
            after.seconds.toInt() == before.seconds.toInt() + e.count &&
                after.clockSeconds == before.clockSeconds + e.count && after.clock == clockTextOf(after.clockSeconds),
            std::to_string(e.count) + " seconds: seconds counter " + quoted(before.seconds) + " -> " +
                quoted(after.seconds) + ", clock " + quoted(after.clock) + " at " + std::to_string(after.clockSeconds));
        break;
    case Kind::Menu:
        checkMenuItem(c, before, e, after);
        break;
    case Kind::Reshow:
        c.expect(after.windowVisible, "the window did not show again");
        break;
    case Kind::SwitchAway:
        c.expect(after.windowActive, "the window did not become active again");
        // A menu that was open, or a menu bar in keyboard mode, excuses a change of focus on the
        // way back.
        c.expect(after.focus == before.focus || before.popupOpen || before.menuBarFocus,
                 "coming back moved the focus from " + str(before.focusName) + " to " + str(after.focusName));
        break;
    default:
        break;
    }
    // Everything below foresees what a focused or clicked widget does, which doesn't hold while a
    // menu takes the input. Clicks are therefore left unjudged in that case as well.
    if (!keysReachTheFocus(before)) {
        return;
    }

    if (e.kind == Kind::Key && e.modifiers == Qt::NoModifier) {
        if (e.key == Qt::Key_F1) {
            c.expect(!after.panelVisible[0], "F1 left the cover shown");
        } else if (e.key == Qt::Key_F2) {
            c.expect(after.panelVisible[0], "F2 did not show the cover");
        } else if (e.key == Qt::Key_F3) {
            c.expect(!after.panelVisible[3], "F3 left the test view shown");
            c.expect(after.edit1Focused, "after F3 the focus is on " + str(after.focusName));
        }
    }
    if (e.kind == Kind::Click && before.windowActive) {
        // A disabled Start button ignores the click, so a fresh run is expected only if it was
        // enabled before. Stop needs no such condition. Double clicks are not judged for either
        // button.
        if (e.hitName == QLatin1String("SpeedButton1") && before.startEnabled && !e.doubleClick) {
            expectStartRun(c, after, "clicking Start");
        } else if (e.hitName == QLatin1String("SpeedButton2") && !e.doubleClick) {
            expectStopRun(c, before, after, "clicking Stop");
        } else if (e.hitName == QLatin1String("Label13")) {
            c.expect(!after.panelVisible[3], "clicking F3 退出测试 left the test view shown");
            c.expect(after.edit1Focused, "after clicking F3 退出测试 the focus is on " + str(after.focusName));
        }
    }

    // The start key target answers Enter and Space.
    if (before.button4Focused && (isEnterKey(e) || (e.kind == Kind::Type && e.character == QLatin1Char(' ')))) {
        expectStartRun(c, after, "Enter/Space on the start key target");
    }

    // Free practice: Enter moves down a row, except in the last.
    if (before.focusedSheetRow >= 0 && isEnterKey(e)) {
        const int k = before.focusedSheetRow;
        // Enter in row index 3 leads to 4; in the last row, index 10, the focus stays.
        const int expected = k < kLastSheetRow ? k + 1 : k;
        c.expect(after.focusedSheetRow == expected,
                 "Enter in sheet row " + std::to_string(k + 1) + " moved the focus to " + str(after.focusName));
    }

    // The focused line edit's change, where it can be foreseen, and how
    // its owner judges it.
    const std::string what = describeEdit(e);
    if (before.edit1Focused) {
        if (const std::optional<Edit> t = predictEdit(before.edit1, e, false, true)) {
            if (!t->changed) {
                c.expect(after.step == before.step && beeps == 0,
                         what + " left the drill input as it was, yet " + "something was judged");
            } else if (t->text == before.label1) {
                c.expect(after.step == successor(before.step), what + " matches prompt " + quoted(before.label1) +
                                                                   " but the step went " + describe(before.step) +
                                                                   " -> " + describe(after.step));
                c.expect(beeps == 0, what + " matches the prompt but beeped");
            } else {
                c.expect(after.step == before.step, what + " (input " + quoted(t->text) + ") does not match " +
                                                        quoted(before.label1) + " but the step moved");
                c.expect(beeps == 1, what + " (input " + quoted(t->text) + ") does not match " + quoted(before.label1) +
                                         " but did not beep");
            }
            c.expect(after.edit1.text == t->text,
                     what + ": drill input holds " + quoted(after.edit1.text) + ", expected " + quoted(t->text));
            if (t->changed) {
                // The text must end up selected so that the next character replaces it instead of
                // joining it. An empty field has nothing to select.
                c.expect(after.edit1.text.isEmpty() || (after.edit1.selectionStart == 0 &&
                                                        after.edit1.selectionLength == after.edit1.text.size()),
                         what + ": the drill input's text is not selected afterwards");
            }
        }
    }

    if (before.focusedMemo >= 0) {
        const int i = before.focusedMemo;
        const auto k = static_cast<std::size_t>(i);
        const QString& ref = before.reference[k];
        const std::string row = what + " in Memo" + std::to_string(i + 1);
        if (const std::optional<Edit> t = predictEdit(before.memo[k], e, true, false)) {
            if (!t->changed) {
                c.expect(after.memo[k].text == before.memo[k].text && e1 == e0 &&
                             after.timersOn() == before.timersOn() && after.focusedMemo == i,
                         row + " should change nothing (text " + quoted(after.memo[k].text) + ", errors " +
                             std::to_string(e0) + " -> " + std::to_string(e1) + ")");
            } else {
                // One character is judged per edit, the one left of the caret afterwards. With the
                // line "the cat" and "the" typed, an "x" puts the caret at 4, and "x" is compared
                // with the space at index 3. A paste is thus judged by its last character, and a
                // caret at 0 counts as no error. The size test keeps the index inside the line.
                const bool mismatch =
                    t->caret > 0 && (t->caret > ref.size() || t->text[t->caret - 1] != ref[t->caret - 1]);
                // A change with the timers off starts a run, so the old count is dropped and
                // counting begins at 0.
                const int base = before.timersOn() ? e0 : 0;
                const int expected = base + (mismatch ? 1 : 0);
                c.expect(e1 == expected, row + ": error count " + std::to_string(e0) + " -> " + std::to_string(e1) +
                                             ", expected " + std::to_string(expected));
                if (t->text.size() == ref.size() && i == kLastMemo) {
                    int total = 0;
                    for (std::size_t r = 0; r < before.memo.size(); ++r) {
                        // The edited row counts with its foreseen text and the others with their
                        // text from before, since finishing the run clears all the rows.
                        total += static_cast<int>(r == k ? t->text.size() : before.memo[r].text.size());
                    }
                    // The seconds come from `before` for the same reason: stopping sets the
                    // counter back to 0.
                    const int speed = typingtests::speedPerMinute(total, before.seconds.toInt());
                    c.expect(after.messages == before.messages + 1 &&
                                 str(after.lastMessage) == typingtests::speedMessage(speed),
                             row + " finished the run but the message is " + quoted(after.lastMessage) + ", expected " +
                                 typingtests::speedMessage(speed));
                    c.expect(!after.timer1 && !after.timer2 && after.allMemosEmpty() && after.button4Focused,
                             row + " finished the run but it was not stopped");
                } else {
                    c.expect(after.memo[k].text == t->text,
                             row + ": row holds " + quoted(after.memo[k].text) + ", expected " + quoted(t->text));
                    // Holds for the first change of a run too: it must start the timers by itself,
                    // without a click on Start.
                    c.expect(after.timersOn(), row + ": the timers are not running");
                    // A full last row was handled in the branch above, so i + 1 is always an
                    // existing row here.
                    const int expectedFocus = t->text.size() == ref.size() ? i + 1 : i;
                    c.expect(after.focusedMemo == expectedFocus, row + ": focus went to " + str(after.focusName) +
                                                                     ", expected Memo" +
                                                                     std::to_string(expectedFocus + 1));
                }
            }
        }
    }

    // A sheet row moves the focus on when its caret reaches the fiftieth
    // character; the last row starts the sheet over.
    if (before.focusedSheetRow >= 0 && !isEnterKey(e)) {
        const int k = before.focusedSheetRow;
        const auto r = static_cast<std::size_t>(k);
        const std::string row = what + " in sheet row " + std::to_string(k + 1);
        if (const std::optional<Edit> t = predictEdit(before.sheetRow[r], e, false, false)) {
            // The caret decides, not the length. A character typed at the end of 49 puts the caret
            // at 50 and moves on, whereas replacing the first character of a full row leaves the
            // caret at 1 and the focus where it is.
            if (t->changed && t->caret == kSheetRowLength) {
                if (k < kLastSheetRow) {
                    c.expect(after.focusedSheetRow == k + 1, row + ": focus went to " + str(after.focusName));
                    c.expect(after.sheetRow[r].text == t->text, row + ": row holds " + quoted(after.sheetRow[r].text));
                } else {
                    // The text just typed is not looked for here, because starting over empties
                    // this row with the rest.
                    c.expect(after.allSheetRowsEmpty() && after.focusedSheetRow == 0,
                             row + ": the full last row did not start the sheet over");
                }
            } else {
                // Also covers an edit that changes nothing, such as Backspace at the start of a
                // row: text and focus must both stay.
                c.expect(after.focusedSheetRow == k, row + ": focus went to " + str(after.focusName));
                c.expect(after.sheetRow[r].text == t->text,
                         row + ": row holds " + quoted(after.sheetRow[r].text) + ", expected " + quoted(t->text));
            }
        }
    }
}

} // namespace fuzz
