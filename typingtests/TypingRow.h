// TypingRow: one line of typing in a test. Carriage return and Backspace are
// dropped, so a row never breaks and typed characters cannot be rubbed out
// with Backspace; every other key passes, and Delete, cut, paste and undo
// change the text as usual (the owner judges each change). A maximum length
// limits what typing and pasting can add. Keys arrive plain, never through an
// input method (PracticeField). The owner may put its own key filter in
// place of the built-in one (a row of a test runs the handler named after it).
#pragma once

#include "lineedits/PracticeField.h"

#include <functional>

namespace typingtests {

class TypingRow final : public lineedits::PracticeField {
    Q_OBJECT
public:
    // Answers true for a key press the row drops.
    using KeyFilter = std::function<bool(const QKeyEvent&)>;

    explicit TypingRow(QWidget* parent = nullptr);

    // True for the keys the row drops: carriage return and Backspace.
    static bool isFilteredKey(const QKeyEvent& event);

    // Runs filter instead of isFilteredKey on every key press.
    void setKeyFilter(KeyFilter filter);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyFilter keyFilter_ = &TypingRow::isFilteredKey;
};

} // namespace typingtests
