/*
 * Drives the main window with a random but repeatable stream of user events and stops at the first
 * one after which a rule is broken. run() is the loop: it chooses an event from the state before
 * it, delivers it through the window driver, captures the state after it and gives both to the
 * checkers; the later state then becomes the earlier one. The choices share one generator, so
 * adding, removing or reordering a draw changes the events that follow it for a given seed. On a
 * fault, fail() writes a report with the settings that replay the run.
 */
#include "fuzz/EventFuzzer.h"

#include "app/TForm1.h"
#include "drills/DrillView.h"
#include "support/RecordingFeedback.h"
#include "typingtests/TestView.h"

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

namespace fuzz {

namespace {

// A weight is relative, not a percentage: a key's share is its weight divided by the sum over the
// table. Where text is null, the driver is left to supply the key's usual text.
struct KeyChoice {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int weight;
    const char* text = nullptr; // the text a real X server attaches, where QTest would attach another
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// Every key that types no character, with how often a user presses it.
const std::array<KeyChoice, 46> kKeys{{
    {"Backspace", Qt::Key_Backspace, kNone, 8},
    {"Delete", Qt::Key_Delete, kNone, 8},
    {"Enter", Qt::Key_Return, kNone, 8},
    {"keypad Enter", Qt::Key_Enter, kNone, 2},
    {"Escape", Qt::Key_Escape, kNone, 3},
    {"Left", Qt::Key_Left, kNone, 6},
    {"Right", Qt::Key_Right, kNone, 6},
    {"Up", Qt::Key_Up, kNone, 2},
    {"Down", Qt::Key_Down, kNone, 2},
    {"Home", Qt::Key_Home, kNone, 4},
    {"End", Qt::Key_End, kNone, 4},
    {"PageUp", Qt::Key_PageUp, kNone, 1},
    {"PageDown", Qt::Key_PageDown, kNone, 1},
    {"Insert", Qt::Key_Insert, kNone, 1},
    {"Tab", Qt::Key_Tab, kNone, 3},
    {"Shift+Tab", Qt::Key_Tab, kShift, 2},
    {"F1", Qt::Key_F1, kNone, 5},
    {"F2", Qt::Key_F2, kNone, 5},
    {"F3", Qt::Key_F3, kNone, 6},
    {"Shift+F3", Qt::Key_F3, kShift, 1},
    {"Ctrl+F2", Qt::Key_F2, kCtrl, 1},
    {"F4", Qt::Key_F4, kNone, 1},
    {"F5", Qt::Key_F5, kNone, 1},
    {"F12", Qt::Key_F12, kNone, 1},
    {"Shift+Left", Qt::Key_Left, kShift, 3},
    {"Shift+Right", Qt::Key_Right, kShift, 2},
    {"Shift+Home", Qt::Key_Home, kShift, 2},
    {"Shift+End", Qt::Key_End, kShift, 1},
    {"Ctrl+A", Qt::Key_A, kCtrl, 2},
    {"Ctrl+C", Qt::Key_C, kCtrl, 1},
    {"Ctrl+X", Qt::Key_X, kCtrl, 2},
    {"Ctrl+Z", Qt::Key_Z, kCtrl, 5},
    {"Ctrl+Y", Qt::Key_Y, kCtrl, 2},
    {"Ctrl+Shift+Z", Qt::Key_Z, kCtrlShift, 2},
    {"Ctrl+Delete", Qt::Key_Delete, kCtrl, 2},
    {"Ctrl+Backspace", Qt::Key_Backspace, kCtrl, 2},
    {"Ctrl+Left", Qt::Key_Left, kCtrl, 1},
    {"Ctrl+Right", Qt::Key_Right, kCtrl, 1},
    {"Shift+Delete", Qt::Key_Delete, kShift, 1},
    {"Ctrl+Insert", Qt::Key_Insert, kCtrl, 1},
    {"Ctrl+K", Qt::Key_K, kCtrl, 1},
    {"Ctrl+H", Qt::Key_H, kCtrl, 1, "\x08"},
    {"Ctrl+M", Qt::Key_M, kCtrl, 1, "\x0d"},
    {"Ctrl+J", Qt::Key_J, kCtrl, 1, "\x0a"},
    {"Shift (alone)", Qt::Key_Shift, kNone, 1},
    {"Alt (alone)", Qt::Key_Alt, kNone, 1},
}};

// Menu items; 退出 (N4) is rare, as it closes the window.
struct MenuChoice {
    // The name is the QAction's object name, by which the item is looked up, not its caption. The
    // weights below add up to 77, so N4 comes up about once in 77 draws from the table.
    const char* name;
    int weight;
};
const std::array<MenuChoice, 21> kMenuItems{{
    {"asd", 4}, {"qwe", 4}, {"zxc", 4}, {"tyg", 4}, {"N123", 4}, {"N15", 4}, {"N16", 4},
    {"N17", 4}, {"N21", 6}, {"N8", 4},  {"N9", 4},  {"N10", 4},  {"N11", 4}, {"N12", 4},
    {"N13", 4}, {"N14", 4}, {"N19", 4}, {"N6", 4},  {"N7", 1},   {"N22", 1}, {"N4", 1},
}};

// Where a user clicks: every control a click can mean something to. The
// typing rows and the sheet rows stand together, for clicks while typing.
constexpr int kFirstMemoTarget = 5;
constexpr int kLastMemoTarget = 9;
constexpr int kFirstSheetTarget = 12;
constexpr int kLastSheetTarget = 22;
// The four constants above are positions in this table: 5 to 9 are Memo1 to Memo5, and 12 to 22
// are Edit3 to Edit13. An entry added or removed ahead of them shifts those ranges, and
// chooseClick() would then aim at other controls while typing.
const std::array<const char*, 29> kClickTargets{{
    "SpeedButton1", "SpeedButton2", "Label13", "Panel6", "jishu1", "Memo1",  "Memo2",  "Memo3",  "Memo4",  "Memo5",
    "RichEdit1",    "RichEdit3",    "Edit3",   "Edit4",  "Edit5",  "Edit6",  "Edit7",  "Edit8",  "Edit9",  "Edit10",
    "Edit11",       "Edit12",       "Edit13",  "Label1", "Image1", "Panel1", "Panel3", "Label9", "Image2",
}};

// Answers for printable ASCII on a US keyboard layout.
bool needsShift(char c) {
    return (c >= 'A' && c <= 'Z') || QByteArrayView("~!@#$%^&*()_+{}|:\"<>?").contains(c);
}

std::string printable(const QString& text) {
    std::ostringstream out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\n') {
            out << "\\n";
        } else if (u == '\r') {
            out << "\\r";
        } else if (u == '\t') {
            out << "\\t";
        } else if (u == '\\') {
            out << "\\\\";
        } else if (u >= 0x20 && u < 0x7f) {
            out << static_cast<char>(u);
        } else {
            static const char* hex = "0123456789abcdef";
            out << "\\u" << hex[(u >> 12) & 15] << hex[(u >> 8) & 15] << hex[(u >> 4) & 15] << hex[u & 15];
        }
    }
    return out.str();
}

std::string describeState(const FormState& s) {
    std::ostringstream out;
    out << "focus " << s.focusName.toStdString() << (s.focusVisible ? "" : " (hidden)")
        << (s.windowActive ? "" : ", window inactive") << (s.popupOpen ? ", menu open" : "") << ", panels ";
    for (bool v : s.panelVisible) {
        out << (v ? '1' : '0');
    }
    out << ", step " << (s.step ? std::to_string(*s.step) : std::string("none")) << ", errors "
        << s.errors.toStdString() << ", timers " << (s.timer1 ? "on" : "off") << ", clock " << s.clock.toStdString();
    return out.str();
}

} // namespace

// The seed is kept beside the generator it starts, because fail() prints it for the replay.
EventFuzzer::EventFuzzer(app::TForm1& form, RecordingFeedback& feedback, std::uint32_t seed)
    : form_(form), feedback_(feedback), driver_(form), controls_(FormControls::of(form)), seed_(seed), rng_(seed) {}

// Both ends are included, so a draw used as an index needs size - 1 as its high end, and low must
// not exceed high.
int EventFuzzer::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng_);
}

bool EventFuzzer::chance(double p) {
    return std::bernoulli_distribution(p)(rng_);
}

// The starting state is checked before any event, so a fault already there is not blamed on one.
// index_ is not reset between calls: count is the total to reach, not a number to add, and a
// second call with the same count does nothing more after a complete run.
bool EventFuzzer::run(long count) {
    FormState before = captureState(form_, controls_, feedback_);
    Faults faults;
    checkState(before, faults);
    if (!faults.empty()) {
        fail(FuzzEvent{}, faults);
        return false;
    }
    for (; index_ < count; ++index_) {
        bool newActivity = false;
        // A typing stretch ends with a chance of 1 in 500 per event and a stretch of anything with
        // 1 in 200, so they last about 500 and 200 events on average.
        if (chance(mood_ == Mood::Typing ? 1.0 / 500 : 1.0 / 200)) {
            mood_ = mood_ == Mood::Typing ? Mood::Anything : Mood::Typing;
            // A hidden window has no menu to choose from. chooseEvent() then shows it again first,
            // and the stretch begins without a chosen activity.
            newActivity = mood_ == Mood::Typing && before.windowVisible;
        }
        // A stretch of typing begins, as a learner's does, by choosing what
        // to practise: a drill, the sheet or a test, in equal shares.
        FuzzEvent event = newActivity ? chooseActivity(before) : chooseEvent(before);
        // Delivery must come before the history line: a click gets its description in deliver(),
        // once the widget under the point is known.
        apply(event);
        std::string line = std::to_string(index_);
        line.insert(0, 1, '#');
        line += ' ';
        line += event.description;
        history_.push_back(std::move(line));
        if (history_.size() > kHistory) {
            history_.pop_front();
        }
        const FormState after = captureState(form_, controls_, feedback_);
        tally(before, event, after);
        // A negative traceFrom_ turns the trace off.
        if (traceFrom_ >= 0 && index_ >= traceFrom_) {
            std::cout << "#" << index_ << " " << event.description << " -> " << describeState(after) << "\n";
        }
        checkState(after, faults);
        checkTransition(before, event, after, faults);
        // cleared_ remembers earlier events, so it must be given every event once and in order.
        cleared_.check(before, event, after, faults);
        returns_.check(before, event, after, faults);
        // With probeEvery_ at 50 the probe runs after events 0, 50, 100 and so on. The state that
        // the next event starts from was captured before the probe, so a probe must leave the
        // window as it found it.
        if (probe_ && probeEvery_ > 0 && index_ % probeEvery_ == 0) {
            probe_(faults);
        }
        if (!faults.empty()) {
            fail(event, faults);
            // The report is already written with the failing event's number; moving on afterwards
            // lets a later run() continue with the next event.
            ++index_;
            return false;
        }
        before = after;
    }
    return true;
}

// Works out what happened from the difference between two snapshots. It only counts: neither the
// choice of events nor the faults depend on it.
void EventFuzzer::tally(const FormState& before, const FuzzEvent& event, const FormState& after) {
    Coverage& c = coverage_;
    // A finished run is recognised by the opening words of its message, so the count depends on
    // that wording.
    if (after.messages > before.messages && after.lastMessage.startsWith(QStringLiteral("您的速度"))) {
        ++c.finishedRuns;
    }
    if (!before.timersOn() && after.timersOn()) {
        // Which way a run began is told by the Start button: if it is still enabled once the
        // timers run, a keystroke began the run.
        ++(after.startEnabled ? c.startedByKeystroke : c.startedByStart);
    }
    if (before.step && after.step && before.edit1Focused && *after.step != *before.step) {
        ++c.drillAdvances;
        // A step that goes down counts both as an advance and as a loop: going from 9 to 0 adds
        // one to each.
        if (*after.step < *before.step) {
            ++c.drillLoops;
        }
    }
    const bool typed = event.kind == FuzzEvent::Kind::Type || event.kind == FuzzEvent::Kind::Paste;
    if (typed && before.focusedSheetRow >= 0 && after.focusedSheetRow == before.focusedSheetRow + 1) {
        ++c.sheetRowsFilled;
    }
    // The last row has no next row to move to, so completing it is not counted as a filled row
    // above. It shows as the focus going back to row 0 over an emptied sheet.
    if (typed && before.focusedSheetRow == FormState::kSheetRows - 1 && after.focusedSheetRow == 0 &&
        after.allSheetRowsEmpty()) {
        ++c.sheetRestarts;
    }
    // Counts the moment the menu bar or a popup takes over, not each event spent there.
    if (!before.menuBarFocus && !before.popupOpen && (after.menuBarFocus || after.popupOpen)) {
        ++c.menuBarEpisodes;
    }
    if (before.windowVisible && !after.windowVisible) {
        ++c.closes;
    }
    c.longestClock = std::max(c.longestClock, after.clockSeconds);
}

std::string EventFuzzer::coverage() const {
    const Coverage& c = coverage_;
    std::ostringstream out;
    out << "runs started by Start " << c.startedByStart << ", by a keystroke " << c.startedByKeystroke << ", finished "
        << c.finishedRuns << "; longest clock " << c.longestClock << " s; drill advances " << c.drillAdvances
        << ", loops " << c.drillLoops << "; sheet rows filled " << c.sheetRowsFilled << ", sheets restarted "
        << c.sheetRestarts << "; menu bar taken " << c.menuBarEpisodes << " times; window closed " << c.closes
        << " times";
    return out.str();
}

// When an event caused the fault, history_ already ends with it. Events are numbered from 0, so
// replaying up to event #41 takes 42 events, hence the + 1 in the replay line.
void EventFuzzer::fail(const FuzzEvent& event, const Faults& faults) {
    std::ostringstream out;
    out << "invariant broken: seed " << seed_ << ", event #" << index_ << " (" << event.description << ")\n";
    for (const std::string& f : faults) {
        out << "  - " << f << "\n";
    }
    out << "last events:\n";
    for (const std::string& h : history_) {
        out << "  " << h << "\n";
    }
    out << "replay: KEYTUTOR_FUZZ_SEED=" << seed_ << " KEYTUTOR_FUZZ_EVENTS=" << index_ + 1 << "\n";
    report_ = out.str();
}

// Chooses from the state alone and changes nothing in the window. While the window is hidden the
// only choice is to show it again, and no draw is spent on it.
FuzzEvent EventFuzzer::chooseEvent(const FormState& state) {
    if (!state.windowVisible) {
        FuzzEvent e;
        e.kind = FuzzEvent::Kind::Reshow;
        e.description = "show the window again";
        return e;
    }
    // With the menu bar holding the keys a user mostly leaves it again.
    if ((state.popupOpen || state.menuBarFocus) && chance(0.3)) {
        FuzzEvent e;
        e.kind = FuzzEvent::Kind::Key;
        e.key = Qt::Key_Escape;
        e.description = "key Escape";
        return e;
    }
    // Weights of: type, key, menu, click, paste, ticks, nothing, switching
    // windows, dragging.
    static constexpr std::array<int, 9> kTyping{850, 40, 10, 5, 10, 60, 0, 2, 2};
    static constexpr std::array<int, 9> kAnything{340, 250, 80, 110, 50, 120, 30, 10, 10};
    const std::array<int, 9>& w = mood_ == Mood::Typing ? kTyping : kAnything;
    // The distribution scales the weights by their sum, so a row need not add up to a round
    // number. The typing row adds up to 979, which makes typing 850 / 979 or about 87 % of its
    // events; the other row adds up to 1000, which gives 34 %.
    std::discrete_distribution<int> pick(w.begin(), w.end());
    // The case numbers are positions in the weight rows, so a weight moved there must move here
    // too. Position 6, doing nothing, is left to the default.
    switch (pick(rng_)) {
    case 0:
        return chooseType(state);
    case 1:
        return chooseKey();
    case 2:
        return chooseMenu(state);
    case 3:
        return chooseClick(state);
    case 4:
        return choosePaste(state);
    case 7: {
        FuzzEvent e;
        e.kind = FuzzEvent::Kind::SwitchAway;
        e.description = "switch to another window and back";
        return e;
    }
    case 8: {
        FuzzEvent e = chooseClick(state);
        // A drag is a click given an end point. It runs mostly sideways, as when text is selected
        // within one row, and its end may lie outside the window.
        e.kind = FuzzEvent::Kind::Drag;
        e.dragTo = e.point + QPoint(uniform(-300, 300), uniform(-4, 4));
        return e;
    }
    case 5:
        if (state.timer1 || state.timer2) {
            FuzzEvent e;
            // With both timers on, a draw of 0 or 1 fires one timer alone, one chance in six each,
            // and 2 to 5 let whole seconds pass. With a single timer on, a draw that does not pick
            // it becomes a plain run of the event loop.
            const int which = uniform(0, 5);
            if (which == 0 && state.timer1) {
                e.kind = FuzzEvent::Kind::Tick1;
                e.description = "Timer1 tick";
            } else if (which == 1 && state.timer2) {
                e.kind = FuzzEvent::Kind::Tick2;
                e.description = "Timer2 tick";
            } else if (state.timer1 && state.timer2) {
                e.kind = FuzzEvent::Kind::Seconds;
                // One time in ten the clock jumps by 30 to 3,700 seconds, which can carry it past
                // a full hour.
                e.count = chance(0.1) ? uniform(30, 3700) : 1;
                e.description = std::to_string(e.count) + " second(s) pass";
            } else {
                e.description = "event loop runs";
            }
            return e;
        }
        break;
    default:
        break;
    }
    FuzzEvent e;
    e.description = "event loop runs";
    return e;
}

// Gives the character that the focused control expects next, or nothing where no particular one is
// expected, such as at the end of a reference line.
std::optional<char> EventFuzzer::rightCharacter(const FormState& state) const {
    if (state.edit1Focused && state.label1.size() == 1) {
        return state.label1.front().toLatin1();
    }
    if (state.focusedMemo >= 0) {
        const LineState& m = state.memo[static_cast<std::size_t>(state.focusedMemo)];
        const QString& ref = state.reference[static_cast<std::size_t>(state.focusedMemo)];
        // Typing replaces a selection, so the new character lands at its start: with characters 3
        // to 6 selected, the one wanted is ref[3], wherever the caret stands.
        const int at = m.hasSelection() ? m.selectionStart : m.caret;
        if (at < ref.size()) {
            return ref[at].toLatin1();
        }
    }
    // The space bar presses a focused button.
    if (state.button4Focused) {
        return ' ';
    }
    return std::nullopt;
}

FuzzEvent EventFuzzer::chooseType(const FormState& state) {
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Type;
    const std::optional<char> right = rightCharacter(state);
    // The rest of the draws give any printable character, so mistakes are common in both moods,
    // and now and then such a draw is right by luck.
    const double pRight = mood_ == Mood::Typing ? 0.85 : 0.4;
    char c = 0;
    if (!right && chance(0.03)) {
        // A key of a European keyboard: a letter no drill or test has.
        static const QString kForeign = QString::fromUtf8("éüßñ£§°äöÄ");
        e.character = kForeign[uniform(0, static_cast<int>(kForeign.size()) - 1)];
        e.description = "type \"" + QString(e.character).toStdString() + "\"";
        return e;
    }
    if (right && chance(pRight)) {
        c = *right;
        // A learner types letters in small letters mostly.
        if (c >= 'A' && c <= 'Z' && state.edit1Focused && chance(0.7)) {
            // Only the drill gets small letters; for a typing row the case stays as the reference
            // has it.
            c = static_cast<char>(c - 'A' + 'a');
        }
    } else {
        c = static_cast<char>(uniform(0x20, 0x7e));
    }
    e.character = QChar::fromLatin1(c);
    // Shifted characters come with Shift held; now and then a letter comes
    // capitalised without it, as with Caps Lock.
    e.modifiers = needsShift(c) && chance(0.9) ? kShift : kNone;
    e.description = std::string("type '") + c + "'" + (e.modifiers & Qt::ShiftModifier ? " with Shift" : "");
    return e;
}

FuzzEvent EventFuzzer::chooseKey() {
    // Built once and in the table's order, so the position drawn is also the index of the key in
    // kKeys.
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const KeyChoice& k : kKeys) {
            w.push_back(k.weight);
        }
        return w;
    }();
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    const KeyChoice& k = kKeys[static_cast<std::size_t>(pick(rng_))];
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Key;
    e.key = k.key;
    e.modifiers = k.modifiers;
    // Ctrl+H, Ctrl+M and Ctrl+J carry the control characters backspace, carriage return and line
    // feed as their text, so a field that looks only at the text could take them for input.
    if (k.text != nullptr) {
        e.keyText = QString::fromLatin1(k.text);
    }
    e.description = std::string("key ") + k.name;
    return e;
}

// The kind is drawn first and the item second. The sheet therefore gets a third of the choices,
// while each of the eight drills and eight tests gets 1 in 24. The 7 in the draws below is the
// last index of those lists.
FuzzEvent EventFuzzer::chooseActivity(const FormState& state) {
    static constexpr std::array<const char*, 8> kDrillItems{"asd", "qwe", "zxc", "tyg", "N123", "N15", "N16", "N17"};
    static constexpr std::array<const char*, 8> kTestItems{"N8", "N9", "N10", "N11", "N12", "N13", "N14", "N19"};
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Menu;
    switch (uniform(0, 2)) {
    case 0:
        e.action = QString::fromLatin1(kDrillItems[static_cast<std::size_t>(uniform(0, 7))]);
        break;
    case 1:
        e.action = QStringLiteral("N21");
        break;
    default:
        e.action = QString::fromLatin1(kTestItems[static_cast<std::size_t>(uniform(0, 7))]);
        break;
    }
    // A menu that is already open, or a menu bar holding the focus, must be gone through; only
    // otherwise is a draw spent on the choice.
    e.throughMenuBar = state.popupOpen || state.menuBarFocus || chance(0.4);
    e.description = "menu " + e.action.toStdString() + (e.throughMenuBar ? " through the menu bar" : "");
    return e;
}

FuzzEvent EventFuzzer::chooseMenu(const FormState& state) {
    static const std::vector<int> weights = [] {
        std::vector<int> w;
        for (const MenuChoice& m : kMenuItems) {
            w.push_back(m.weight);
        }
        return w;
    }();
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Menu;
    e.action = QString::fromLatin1(kMenuItems[static_cast<std::size_t>(pick(rng_))].name);
    // A user chooses an item from its menu, which closes first; triggering
    // the item directly stands for the same while no menu is open.
    e.throughMenuBar = state.popupOpen || state.menuBarFocus || chance(0.4);
    e.description = "menu " + e.action.toStdString() + (e.throughMenuBar ? " through the menu bar" : "");
    return e;
}

// Picks a point in the form's coordinates. The description stays empty here, because the widget
// hit is known only when deliver() looks it up.
FuzzEvent EventFuzzer::chooseClick(const FormState& state) {
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Click;
    const char* target = kClickTargets[static_cast<std::size_t>(uniform(0, kClickTargets.size() - 1))];
    // While typing, a click mostly puts the caret somewhere in a row.
    if (mood_ == Mood::Typing && state.panelVisible[3]) {
        // Panel 3 on view means the typing rows can be clicked, and panel 1 without panel 2 means
        // the sheet rows can.
        target = kClickTargets[static_cast<std::size_t>(uniform(kFirstMemoTarget, kLastMemoTarget))];
    } else if (mood_ == Mood::Typing && state.panelVisible[1] && !state.panelVisible[2]) {
        target = kClickTargets[static_cast<std::size_t>(uniform(kFirstSheetTarget, kLastSheetTarget))];
    }
    const QWidget* client = form_.client();
    const QRect clientRect(client->mapTo(&form_, QPoint(0, 0)), client->size());
    QPoint at;
    const QWidget* w = form_.findChild<QWidget*>(QString::fromLatin1(target));
    if (w != nullptr) {
        const QPoint origin = w->mapTo(&form_, QPoint(0, 0));
        // A widget of no width or height would give a range that ends at -1, which the
        // distribution does not allow; max() makes it the single value 0.
        at = origin + QPoint(uniform(0, std::max(0, w->width() - 1)), uniform(0, std::max(0, w->height() - 1)));
    }
    // A control that is not found, a point outside the client area and one click in twenty are
    // replaced by a point anywhere in the client area, so places outside the table are clicked
    // too.
    if (w == nullptr || !clientRect.contains(at) || chance(0.05)) {
        at = clientRect.topLeft() + QPoint(uniform(0, clientRect.width() - 1), uniform(0, clientRect.height() - 1));
    }
    e.modifiers = chance(0.05) ? kShift : kNone;
    e.doubleClick = chance(0.05);
    e.point = at;
    return e;
}

// Joins one to four pieces, each drawn from ten equal chances, so that a single paste can mix
// expected text, line breaks, wide characters and long runs. The result may be empty.
QString EventFuzzer::randomText(const FormState& state) {
    QString text;
    const int pieces = uniform(1, 4);
    for (int p = 0; p < pieces; ++p) {
        switch (uniform(0, 9)) {
        case 0:
        case 1: {
            // What the focused row wants next.
            if (state.focusedMemo >= 0) {
                const auto k = static_cast<std::size_t>(state.focusedMemo);
                // At or past the end of the reference mid() gives an empty string, so a full row
                // adds nothing here.
                text += state.reference[k].mid(state.memo[k].caret, uniform(1, 60));
            } else if (state.edit1Focused) {
                text += state.label2;
            }
            break;
        }
        case 2:
        case 3: {
            const int n = uniform(0, 20);
            for (int i = 0; i < n; ++i) {
                text += QChar(static_cast<char16_t>(uniform(0x20, 0x7e)));
            }
            break;
        }
        case 4:
            text += QStringLiteral("键韵中文练习");
            break;
        case 5:
            text += QString::fromUtf8("\xF0\x9F\x98\x80"); // an emoji: a surrogate pair
            break;
        case 6:
            text += QString::fromUtf8("e\xCC\x81"); // e and a combining acute accent
            break;
        case 7: {
            static const std::array<const char*, 4> breaks{"\n", "\r\n", "\r", "\t"};
            text += QString::fromLatin1(breaks[static_cast<std::size_t>(uniform(0, 3))]);
            break;
        }
        case 8: {
            // A long run of letters without a space, which offers no place to break it.
            const int n = uniform(50, 120);
            for (int i = 0; i < n; ++i) {
                text += QChar(static_cast<char16_t>(uniform('a', 'z')));
            }
            break;
        }
        default:
            break; // nothing: an empty clipboard
        }
    }
    return text;
}

FuzzEvent EventFuzzer::choosePaste(const FormState& state) {
    FuzzEvent e;
    e.kind = FuzzEvent::Kind::Paste;
    e.pasteText = randomText(state);
    // Both usual paste shortcuts are used, as a field may handle them along different paths.
    const bool shiftInsert = chance(0.25);
    e.key = shiftInsert ? Qt::Key_Insert : Qt::Key_V;
    e.modifiers = shiftInsert ? kShift : kCtrl;
    e.description = "paste \"" + printable(e.pasteText) + "\" with " + (shiftInsert ? "Shift+Insert" : "Ctrl+V");
    return e;
}

// One event in four is left without a run of the event loop, so the checks and the next event may
// meet work that is still queued. ProcessOnly has just run the loop and spends no draw.
void EventFuzzer::apply(FuzzEvent& e) {
    deliver(e);
    if (e.kind == FuzzEvent::Kind::ProcessOnly) {
        return;
    }
    // Between two keystrokes of a real user the event loop usually runs, but
    // not always before the next key arrives.
    if (chance(0.75)) {
        QApplication::processEvents();
    }
}

// Takes the event by reference because a click or drag gets its hitName and description here,
// which the history and the report then use.
void EventFuzzer::deliver(FuzzEvent& e) {
    using Kind = FuzzEvent::Kind;
    switch (e.kind) {
    case Kind::Type:
        driver_.type(e.character, e.modifiers);
        break;
    case Kind::SwitchAway:
        // The second window is made when first needed and then kept for later switches.
        if (!other_) {
            other_ = std::make_unique<QWidget>();
            other_->setObjectName(QStringLiteral("anotherProgram"));
            other_->resize(200, 100);
        }
        (void)driver_.switchAwayAndBack(*other_);
        break;
    case Kind::Key:
        // Alt pressed and released alone has a driver call of its own, and a key with a text of
        // its own must pass it on; the remaining keys go by code and modifiers.
        if (e.key == Qt::Key_Alt) {
            driver_.tapAlt();
        } else if (!e.keyText.isEmpty()) {
            driver_.press(e.key, e.keyText, e.modifiers);
        } else {
            driver_.press(e.key, e.modifiers);
        }
        break;
    case Kind::Menu:
        if (e.throughMenuBar) {
            if (QAction* item = form_.findChild<QAction*>(e.action)) {
                driver_.chooseThroughMenuBar(*item);
            }
        } else {
            (void)driver_.trigger(e.action);
        }
        break;
    case Kind::Drag:
    case Kind::Click: {
        const QPoint at = e.point;
        // The widget is looked up before the mouse acts, as the click itself may hide it or put
        // another in its place. A widget without an object name is reported by its class.
        const QWidget* hit = form_.childAt(at);
        e.hitName = hit == nullptr                ? QStringLiteral("nothing")
                    : hit->objectName().isEmpty() ? QString::fromLatin1(hit->metaObject()->className())
                                                  : hit->objectName();
        std::ostringstream what;
        what << (e.kind == Kind::Drag ? "drag"
                 : e.doubleClick      ? "double-click"
                                      : "click")
             << (e.modifiers & Qt::ShiftModifier ? " with Shift" : "") << " on " << e.hitName.toStdString() << " at ("
             << at.x() << "," << at.y() << ")";
        if (e.kind == Kind::Drag) {
            what << " to (" << e.dragTo.x() << "," << e.dragTo.y() << ")";
        }
        e.description = what.str();
        if (e.kind == Kind::Drag) {
            driver_.drag(at, e.dragTo);
        } else if (e.doubleClick) {
            driver_.doubleClick(at, e.modifiers);
        } else {
            driver_.click(at, e.modifiers);
        }
        break;
    }
    case Kind::Paste:
        driver_.paste(e.pasteText, e.key, e.modifiers);
        break;
    case Kind::Tick1:
        driver_.tickSeconds();
        break;
    case Kind::Tick2:
        driver_.tickClock();
        break;
    case Kind::Seconds:
        driver_.tick(e.count);
        break;
    case Kind::Reshow:
        // Only the fuzzer does this: for the user, 退出 ends the program.
        // A window closed from its menu bar comes back with no focus; the
        // program would start with it on the drill input.
        (void)WindowDriver::activate(form_);
        if (QApplication::focusWidget() == nullptr) {
            form_.drillView()->focusInput();
        }
        break;
    case Kind::ProcessOnly:
        QApplication::processEvents();
        break;
    }
}

} // namespace fuzz
