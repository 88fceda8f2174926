// TypingRow: one line of typing in a test. Carriage return and Backspace are
// dropped, so a row never breaks and typed characters cannot be rubbed out
// with Backspace; every other key passes, and Delete, cut, paste and undo
// change the text as usual (the owner judges each change). A maximum length
// limits what typing and pasting can add. Keys arrive plain, never through an
// input method (PlainKeyLineEdit).
#pragma once

#include "widgets/PlainKeyLineEdit.h"

namespace widgets {

class TypingRow final : public PlainKeyLineEdit {
    Q_OBJECT
public:
    explicit TypingRow(QWidget* parent = nullptr);

    // True for the keys the row drops.
    static bool isFilteredKey(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace widgets
