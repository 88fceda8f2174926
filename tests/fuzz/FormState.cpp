/*
 * Turns the live window into a plain FormState value that checks can compare before and after an
 * event. captureState reads the widgets through the pointers in FormControls and the rest through
 * the form's drill, test and sheet objects, changing none of them. The focus widget is fetched
 * once and compared with each line edit, so all focus fields describe the same moment. The
 * FormState methods then work on the snapshot alone.
 */
#include "fuzz/FormState.h"

#include "fuzz/FormControls.h"

#include "app/TForm1.h"
#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "drills/core/DrillCatalogue.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "look/BevelPanel.h"
#include "support/RecordingFeedback.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestCatalogue.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace fuzz {

// A row holding only spaces counts as filled, since the text is not trimmed.
bool FormState::allMemosEmpty() const {
    for (const LineState& m : memo) {
        if (!m.text.isEmpty()) {
            return false;
        }
    }
    return true;
}

bool FormState::allSheetRowsEmpty() const {
    for (const LineState& r : sheetRow) {
        if (!r.text.isEmpty()) {
            return false;
        }
    }
    return true;
}

namespace {
// Gives the index of the single checked entry, or -1 both for none and for more than one. {false,
// true, false} gives 1; {true, false, true} finds 0, meets the second at 2 and gives -1.
template <std::size_t N> int onlyChecked(const std::array<bool, N>& checked) {
    int found = -1;
    for (std::size_t i = 0; i < N; ++i) {
        if (checked[i]) {
            if (found >= 0) {
                return -1;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}
} // namespace

// Indexes follow FormControls::practiceItems: the drills in catalogue order, then free practice
// last.
int FormState::checkedPractice() const {
    return onlyChecked(practiceChecked);
}

int FormState::checkedTest() const {
    return onlyChecked(testChecked);
}

// The caret is kept beside the selection because it may sit at either end of it. Without a
// selection Qt reports a start of -1 and a length of 0.
LineState lineState(const QLineEdit& edit) {
    LineState s;
    s.text = edit.text();
    s.caret = edit.cursorPosition();
    s.selectionStart = edit.selectionStart();
    s.selectionLength = edit.selectionLength();
    s.maxLength = edit.maxLength();
    return s;
}

// The labels, timers, speed buttons and the items of both groups must have been found, as they are
// dereferenced directly.
FormState captureState(app::TForm1& form, const FormControls& c, const RecordingFeedback& feedback) {
    FormState s;
    s.windowVisible = form.isVisible();
    s.windowActive = form.isActiveWindow();
    s.popupOpen = QApplication::activePopupWidget() != nullptr;
    s.focus = QApplication::focusWidget();
    s.menuBarFocus = s.focus != nullptr && s.focus == form.menuBar();
    if (s.focus != nullptr) {
        s.focusName = s.focus->objectName();
        // An unnamed widget goes by its class name, so a fault message can still name it.
        if (s.focusName.isEmpty()) {
            s.focusName = QString::fromLatin1(s.focus->metaObject()->className());
        }
        s.focusVisible = s.focus->isVisible();
    }

    const drills::DrillView& drill = *form.drillView();
    s.step = drill.stepper().CurrentStep();
    s.label1 = c.label1->text();
    s.label2 = c.label2->text();
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false
    // whenever a parent or the window is not shown.
    s.label3Visible = !c.label3->isHidden();
    s.label4Visible = !c.label4->isHidden();
    s.label9 = c.label9->text();
    s.highlights = drill.stepper().visibleHighlights();
    s.edit1 = lineState(*c.edit1);
    s.edit1Focused = s.focus == c.edit1;

    s.panelVisible = {!form.Panel1()->isHidden(), !form.Panel2()->isHidden(), !form.Panel3()->isHidden(),
                      !form.Panel4()->isHidden()};
    // The loops below use one index for the snapshot and the controls, so a size mismatch must
    // stop the build.
    static_assert(std::tuple_size_v<decltype(c.practiceItems)> == FormState::kPracticeItems);
    static_assert(std::tuple_size_v<decltype(c.testItems)> == FormState::kTestItems);
    for (std::size_t i = 0; i < s.practiceChecked.size(); ++i) {
        s.practiceChecked[i] = c.practiceItems[i]->isChecked();
    }
    for (std::size_t i = 0; i < s.testChecked.size(); ++i) {
        s.testChecked[i] = c.testItems[i]->isChecked();
    }
    for (const QAction* a : c.otherItems) {
        if (a != nullptr && a->isChecked()) {
            ++s.otherItemsChecked;
        }
    }

    const typingtests::TestView& test = *form.testView();
    for (int i = 0; i < FormState::kRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.reference[k] = test.richEdit(i)->text();
        s.memo[k] = lineState(*test.memo(i));
        if (s.focus == test.memo(i)) {
            s.focusedMemo = i;
        }
    }
    s.errors = c.jishu1->text();
    s.seconds = c.time->text();
    s.clock = c.panel6->caption();
    // The session's own count, kept beside the panel's caption so that the two can be compared.
    s.clockSeconds = test.session().clockSeconds();
    s.timer1 = c.timer1->isActive();
    s.timer2 = c.timer2->isActive();
    s.startEnabled = c.speedButton1->isEnabled();
    s.stopEnabled = c.speedButton2->isEnabled();
    s.button4Focused = s.focus == c.button4;

    const freepractice::FreePracticeSheet& sheet = *form.sheet();
    for (int k = 0; k < FormState::kSheetRows; ++k) {
        s.sheetRow[static_cast<std::size_t>(k)] = lineState(*sheet.row(k));
        if (s.focus == sheet.row(k)) {
            s.focusedSheetRow = k;
        }
    }

    s.beeps = feedback.beeps;
    s.messages = static_cast<int>(feedback.messages.size());
    // back() needs a non-empty list; before the first message lastMessage keeps its initial value.
    if (!feedback.messages.isEmpty()) {
        s.lastMessage = feedback.messages.back();
    }
    return s;
}

} // namespace fuzz
