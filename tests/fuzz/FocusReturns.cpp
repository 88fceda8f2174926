#include "fuzz/FocusReturns.h"

#include <sstream>
#include <string>

namespace fuzz {

namespace {

// The keys go to a line edit of the window, not to the menu bar, a menu or
// another window.
bool atHome(const FormState& s) {
    return s.windowVisible && s.windowActive && !s.popupOpen && !s.menuBarFocus;
}

std::string describe(const LineState& l) {
    std::ostringstream d;
    d << '"' << l.text.toStdString() << "\", caret " << l.caret;
    if (l.hasSelection()) {
        d << ", selected " << l.selectionStart << "+" << l.selectionLength;
    }
    return d.str();
}

bool sameSelection(const LineState& a, const LineState& b) {
    return a.caret == b.caret && a.hasSelection() == b.hasSelection() &&
           (!a.hasSelection() || (a.selectionStart == b.selectionStart && a.selectionLength == b.selectionLength));
}

} // namespace

const LineState* focusedLine(const FormState& s) {
    if (s.edit1Focused) {
        return &s.edit1;
    }
    if (s.focusedMemo >= 0) {
        return &s.memo[static_cast<std::size_t>(s.focusedMemo)];
    }
    if (s.focusedSheetRow >= 0) {
        return &s.sheetRow[static_cast<std::size_t>(s.focusedSheetRow)];
    }
    return nullptr;
}

void FocusReturns::check(const FormState& before, const FuzzEvent& event, const FormState& after, Faults& faults) {
    // A round trip within one event (to another window and back) starts
    // and ends here, like one through the menu bar over several events.
    if (atHome(before) && (!atHome(after) || event.kind == FuzzEvent::Kind::SwitchAway)) {
        away_.reset();
        if (const LineState* line = focusedLine(before)) {
            away_ = Away{before.focus, before.focusName, *line};
        }
    }
    if (!away_ || !atHome(after)) {
        return;
    }
    // Only a round trip that chose nothing is a return: Escape or Alt out of
    // the menus, or back from the other window. A chosen item, F3 or a click
    // may give the focus on purpose, which is an arrival.
    const bool escaped =
        event.kind == FuzzEvent::Kind::Key && (event.key == Qt::Key_Escape || event.key == Qt::Key_Alt);
    if (!escaped && event.kind != FuzzEvent::Kind::SwitchAway) {
        away_.reset();
        return;
    }
    const LineState* line = focusedLine(after);
    // Back on the same line edit with its text untouched (a menu item may
    // have moved the focus on or emptied the rows: that is no return).
    // A typing row may drop its selection (as any line edit does when the
    // menu bar takes the keys): the next key is then judged at the caret,
    // which it keeps.
    const bool typingRow = after.focusedMemo >= 0;
    const bool kept =
        line != nullptr && (typingRow ? line->caret == away_->line.caret : sameSelection(*line, away_->line));
    if (after.focus == away_->widget && line != nullptr && line->text == away_->line.text && !kept) {
        std::ostringstream f;
        f << "coming back to " << away_->name.toStdString() << " changed it from " << describe(away_->line) << " to "
          << describe(*line);
        faults.push_back(f.str());
    }
    away_.reset();
}

} // namespace fuzz
