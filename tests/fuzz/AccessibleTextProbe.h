// AccessibleTextProbe: asks every practice field what a screen reader can
// ask of its text, in whatever state the event fuzzer has brought the window
// to, and checks that each answer comes at once and holds together.
//
// For each field (the drill input, the five typing rows, the eleven sheet
// rows) it calls every method of the field's accessible text interface:
// the pieces before, at and after every offset from -2 to two past the
// end for every boundary type, the selections, the caret, ranges of text,
// character extents and the offset at their points, the attributes; and,
// on the focused field, it moves the caret and the selection as a reader may,
// checks that the interface reports them back, and puts them back as they
// were. A call that uses more than kSlowCall of CPU time is a fault; a
// call that never returns is caught by the test's timeout.
#pragma once

#include "fuzz/Invariants.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

class QLineEdit;

namespace app {
class TForm1;
}

namespace fuzz {

class AccessibleTextProbe {
public:
    static constexpr std::chrono::milliseconds kSlowCall{250};

    AccessibleTextProbe(app::TForm1& form, std::uint32_t seed);

    // Asks every field; each broken rule appends a line to `faults`.
    void check(Faults& faults);
    long calls() const { return calls_; }

private:
    void checkField(const QString& name, QLineEdit& field, Faults& faults);
    void checkPieces(const QString& name, QLineEdit& field, Faults& faults);
    void checkReaderMoves(const QString& name, QLineEdit& field, Faults& faults);

    std::vector<std::pair<QString, QLineEdit*>> fields_;
    std::mt19937 rng_;
    long calls_ = 0;
};

} // namespace fuzz
