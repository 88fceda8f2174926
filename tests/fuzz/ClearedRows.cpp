#include "fuzz/ClearedRows.h"

#include <string>

namespace fuzz {

namespace {

bool isUndoOrRedo(const FuzzEvent& e) {
    if (e.kind != FuzzEvent::Kind::Key || !(e.modifiers & Qt::ControlModifier)) {
        return false;
    }
    return e.key == Qt::Key_Z || e.key == Qt::Key_Y;
}

// Whether the user can have emptied a row that had the focus with this
// event (Delete, cut, undo, a paste over a selection ...). A typed
// character never empties a row.
bool userMayEmpty(const FuzzEvent& e) {
    return e.kind == FuzzEvent::Kind::Key || e.kind == FuzzEvent::Kind::Paste;
}

// A user's own change to a row: typing or pasting into the focused row.
bool userFills(const FuzzEvent& e) {
    return e.kind == FuzzEvent::Kind::Type || e.kind == FuzzEvent::Kind::Paste;
}

template <std::size_t N>
void follow(std::array<bool, N>& cleared, const std::array<LineState, N>& before, const std::array<LineState, N>& after,
            int focusedBefore, const FuzzEvent& e, const char* rowName, int firstNumber, Faults& faults) {
    for (std::size_t k = 0; k < N; ++k) {
        const bool focused = static_cast<int>(k) == focusedBefore;
        const bool emptied = !before[k].text.isEmpty() && after[k].text.isEmpty();
        if (cleared[k] && focused && isUndoOrRedo(e) && !after[k].text.isEmpty()) {
            faults.push_back(std::string(rowName) + std::to_string(static_cast<int>(k) + firstNumber) +
                             ": undo brought back \"" + after[k].text.toStdString() +
                             "\", which the program had cleared");
        }
        if (emptied && !(focused && userMayEmpty(e))) {
            cleared[k] = true;
        } else if (focused && userFills(e) && !after[k].text.isEmpty()) {
            cleared[k] = false;
        }
    }
}

} // namespace

void ClearedRows::check(const FormState& before, const FuzzEvent& event, const FormState& after, Faults& faults) {
    follow(memoCleared_, before.memo, after.memo, before.focusedMemo, event, "Memo", 1, faults);
    follow(sheetRowCleared_, before.sheetRow, after.sheetRow, before.focusedSheetRow, event, "sheet row Edit", 3,
           faults);
}

} // namespace fuzz
