// FormState: a snapshot of everything a user can observe of the main window
// (and a little the program keeps beside its controls, such as the clock's
// own seconds), taken between two events so the fuzzer can compare the
// state after an event with the state before it.
//
// It only reads; it never changes the window. Widgets are kept as pointers
// for identity only (the window owns them for the whole run).
#pragma once

#include "drills/core/DrillCatalogue.h"
#include "typingtests/TestView.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QWidget;
class QLineEdit;
class RecordingFeedback;

namespace app {
class TForm1;
}

namespace fuzz {

// What a line edit shows and where its caret and selection are.
struct FormControls;

struct LineState {
    QString text;
    int caret = 0;
    int selectionStart = -1; // -1: nothing selected
    int selectionLength = 0;
    int maxLength = 0;

    bool hasSelection() const { return selectionStart >= 0 && selectionLength > 0; }
};

struct FormState {
    static constexpr int kRows = typingtests::TestView::kRows;
    static constexpr int kSheetRows = 11;
    static constexpr int kPracticeItems = 9;
    static constexpr int kTestItems = 8;

    // The window and who gets the keys.
    bool windowVisible = false;
    bool windowActive = false;
    bool popupOpen = false;    // a menu is open
    bool menuBarFocus = false; // the menu bar is in keyboard mode
    QWidget* focus = nullptr;
    QString focusName;
    bool focusVisible = false;

    // The drill view.
    std::optional<int> step;
    QString label1;
    QString label2;
    bool label3Visible = false;
    bool label4Visible = false;
    QString label9;
    std::vector<int> highlights;
    LineState edit1;

    // Views and menu.
    std::array<bool, 4> panelVisible{}; // Panel1 .. Panel4
    std::array<bool, kPracticeItems> practiceChecked{};
    std::array<bool, kTestItems> testChecked{};
    int otherItemsChecked = 0; // items outside the two groups that carry a check

    // The test view.
    std::array<QString, kRows> reference;
    std::array<LineState, kRows> memo;
    QString errors;
    QString seconds;
    QString clock;
    int clockSeconds = 0;
    bool timer1 = false;
    bool timer2 = false;
    bool startEnabled = false;
    bool stopEnabled = false;

    // The free practice sheet.
    std::array<LineState, kSheetRows> sheetRow;

    // The feedback recorder.
    int beeps = 0;
    int messages = 0;
    QString lastMessage;

    // Index of the typing row / sheet row that has the focus, or -1.
    int focusedMemo = -1;
    int focusedSheetRow = -1;
    bool edit1Focused = false;
    bool button4Focused = false;

    bool timersOn() const { return timer1 && timer2; }
    bool allMemosEmpty() const;
    bool allSheetRowsEmpty() const;
    // The practice item checked, or -1 (also when several are).
    int checkedPractice() const;
    int checkedTest() const;
};

LineState lineState(const QLineEdit& edit);
FormState captureState(app::TForm1& form, const FormControls& controls, const RecordingFeedback& feedback);

} // namespace fuzz
