/*
 * Puts the accessible text interface of each practice field through its queries and writes a fault
 * line where an answer contradicts the field's text or another answer. check() walks the fields
 * gathered at construction; checkField() tests the answers about the whole text, then hands over
 * to checkPieces() for the queries made offset by offset and, for a focused row, to
 * checkReaderMoves(), which changes the caret and selection and restores them. Random offsets come
 * from the probe's own generator, so its draws do not disturb the event sequence.
 */
#include "fuzz/AccessibleTextProbe.h"

#include "app/TForm1.h"
#include "drills/DrillInput.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLineEdit>

#include <sstream>
#include <string>
#include <time.h>
#include <utility>

namespace fuzz {

namespace {

// The CPU time this thread has used: a query that spins (as Qt 6.4's word
// query did) uses it up, while a loaded machine that only lets the test
// wait does not.
std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

const char* boundaryName(QAccessible::TextBoundaryType b) {
    switch (b) {
    case QAccessible::CharBoundary:
        return "character";
    case QAccessible::WordBoundary:
        return "word";
    case QAccessible::SentenceBoundary:
        return "sentence";
    case QAccessible::ParagraphBoundary:
        return "paragraph";
    case QAccessible::LineBoundary:
        return "line";
    case QAccessible::NoBoundary:
        return "no boundary";
    }
    return "?";
}

// One fault's line, from its parts.
template <class... Parts> std::string say(const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    return line.str();
}

std::string quoted(const QString& s) {
    std::ostringstream out;
    out << '"' << s.toStdString() << '"';
    return out.str();
}

} // namespace

// The names serve the fault lines, and their numbers follow the form's: row 0 of the tests is
// Memo1, row 0 of the sheet is Edit3. A field that is not found is stored as null, and check()
// reports it each time.
AccessibleTextProbe::AccessibleTextProbe(app::TForm1& form, std::uint32_t seed) : rng_(seed) {
    fields_.emplace_back(QStringLiteral("Edit1"), form.findChild<drills::DrillInput*>(QStringLiteral("Edit1")));
    for (int i = 0; i < typingtests::TestView::kRows; ++i) {
        fields_.emplace_back(QStringLiteral("Memo%1").arg(i + 1), form.testView()->memo(i));
    }
    for (int k = 0; k < freepractice::FreePracticeSheet::kRows; ++k) {
        fields_.emplace_back(QStringLiteral("Edit%1").arg(k + 3), form.sheet()->row(k));
    }
}

void AccessibleTextProbe::check(Faults& faults) {
    for (auto& [name, field] : fields_) {
        if (field == nullptr) {
            faults.push_back(say(name.toStdString(), ": the field is missing"));
            continue;
        }
        checkField(name, *field, faults);
    }
}

void AccessibleTextProbe::checkField(const QString& name, QLineEdit& field, Faults& faults) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&field);
    QAccessibleTextInterface* text = iface != nullptr ? iface->textInterface() : nullptr;
    const std::string who = name.toStdString();
    if (text == nullptr) {
        faults.push_back(say(who, ": no accessible text interface"));
        return;
    }
    const int n = text->characterCount();
    // An end of -1 stands for the end of the text, so this asks for all of it, and its length must
    // agree with characterCount().
    const QString all = text->text(0, -1);
    if (all.size() != n) {
        faults.push_back(say(who, ": ", n, " characters, but the text ", quoted(all)));
    }
    const int caret = text->cursorPosition();
    if (caret < 0 || caret > n) {
        faults.push_back(say(who, ": the caret at ", caret, " of ", n));
    }
    const int selections = text->selectionCount();
    // A line edit has at most one selection, and a field without the focus must report none.
    if (selections < 0 || selections > 1 || (!field.hasFocus() && selections != 0)) {
        faults.push_back(say(who, ": ", selections, " selections", (field.hasFocus() ? "" : " without the focus")));
    }
    // Only index 0 can name a selection. For -1 and 1, and for 0 while nothing is selected, the
    // answer must be an empty range inside the text. The outputs start at -2, an impossible value,
    // so an interface that leaves them unwritten is caught too.
    for (int i = -1; i <= 1; ++i) {
        int start = -2;
        int end = -2;
        text->selection(i, &start, &end);
        if (start < 0 || start > end || end > n || (i != 0 || selections == 0 ? start != end : false)) {
            faults.push_back(say(who, ": selection ", i, " is [", start, ", ", end, ")"));
        }
    }
    ++calls_;
    checkPieces(name, field, faults);
    // The drill input reads its prompt, not its text: a reader moves nothing
    // there (its interface says so), so only the rows are moved in.
    if (field.hasFocus() && qobject_cast<drills::DrillInput*>(&field) == nullptr) {
        checkReaderMoves(name, field, faults);
    }
}

// Call this only after checkField() has found a text interface, as the pointers are used straight
// away. The text is read once and serves as the reference for each piece below, so nothing here
// may change the field.
void AccessibleTextProbe::checkPieces(const QString& name, QLineEdit& field, Faults& faults) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    const std::string who = name.toStdString();
    const int n = text->characterCount();
    const QString all = text->text(0, -1);
    // Runs one query, counts it and measures its CPU time. A slow answer adds a fault of its own,
    // and the caller still checks what was answered.
    const auto timed = [&](const char* what, int offset, auto&& call) {
        const auto started = threadCpuTime();
        call();
        ++calls_;
        if (threadCpuTime() - started > kSlowCall) {
            faults.push_back(say(who, ": ", what, " at ", offset, " took longer than ", kSlowCall.count(), " ms"));
        }
    };
    using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    // The three queries share a signature, so one loop can ask them through a member pointer; the
    // call is still virtual and reaches the field's own override.
    const std::pair<const char*, Ask> asks[] = {
        {"before", &QAccessibleTextInterface::textBeforeOffset},
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset},
    };
    for (const auto boundary : kBoundaries) {
        for (int offset = -2; offset <= n + 2; ++offset) {
            for (const auto& [side, ask] : asks) {
                int start = -2;
                int end = -2;
                QString piece;
                timed(side, offset, [&] { piece = (text->*ask)(offset, boundary, &start, &end); });
                std::ostringstream whereText;
                whereText << who << ": the " << boundaryName(boundary) << " " << side << " " << offset << " of "
                          << quoted(all);
                const std::string where = whereText.str();
                // The pair -1, -1 says that there is no piece. It is accepted only with an empty
                // string and only for an offset outside -1 to n: in a text of 3 characters that
                // means -2, 4 and 5.
                if (start == -1 && end == -1) {
                    if (!piece.isEmpty() || (offset >= -1 && offset <= n)) {
                        faults.push_back(say(where, " is no range, for an offset in the text"));
                    }
                    continue;
                }
                // Any other range must lie in the text, and the string must be exactly that slice
                // of it. An empty piece passes when start equals end.
                if (start < 0 || start > end || end > n || piece != all.mid(start, end - start)) {
                    faults.push_back(say(where, " is [", start, ", ", end, ") ", quoted(piece)));
                    continue;
                }
                // The piece at an offset holds it.
                const int o = offset == -1 ? n : offset;
                // Ranges are half open, so the offset must come before the end, except at the end
                // of the text. In a text of 5 characters [0, 5) holds offset 5, but [0, 3) does
                // not hold offset 3. Single characters are exempt from this rule.
                if (std::string(side) == "at" && boundary != QAccessible::CharBoundary && n > 0 &&
                    !(start <= o && o <= end && (o == n || o < end))) {
                    faults.push_back(say(where, " [", start, ", ", end, ") does not hold the offset"));
                }
            }
        }
    }
    for (int offset = -1; offset <= n + 1; ++offset) {
        QRect box;
        timed("characterRect", offset, [&] { box = text->characterRect(offset); });
        if (box.width() < 0 || box.height() < 0) {
            faults.push_back(say(who, ": the extent of character ", offset, " is negative"));
        }
        // The centre of a character's box need not lead back to the same offset; the answer only
        // has to lie between -1 and n.
        if (offset >= 0 && offset < n && box.isValid()) {
            int at = 0;
            timed("offsetAtPoint", offset, [&] { at = text->offsetAtPoint(box.center()); });
            if (at < -1 || at > n) {
                faults.push_back(say(who, ": the point of character ", offset, " gives offset ", at));
            }
        }
        int start = -2;
        int end = -2;
        timed("attributes", offset, [&] { text->attributes(offset, &start, &end); });
        if (start < 0 || start > end || end > n) {
            faults.push_back(say(who, ": the attributes' run at ", offset, " is [", start, ", ", end, ")"));
        }
    }
    // The two ends may come reversed or outside the text. Whatever the interface makes of them
    // must still be a part of the whole text; an empty string counts as one.
    std::uniform_int_distribution<int> anyOffset(-2, n + 2);
    for (int i = 0; i < 8; ++i) {
        const int a = anyOffset(rng_);
        const int b = anyOffset(rng_);
        QString piece;
        timed("text", a, [&] { piece = text->text(a, b); });
        if (piece.size() > n || !all.contains(piece)) {
            faults.push_back(say(who, ": the text from ", a, " to ", b, " is ", quoted(piece)));
        }
    }
}

void AccessibleTextProbe::checkReaderMoves(const QString& name, QLineEdit& field, Faults& faults) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    const std::string who = name.toStdString();
    const int n = text->characterCount();
    // The state to restore is read from the QLineEdit itself, so a wrong answer from the interface
    // cannot spoil it.
    const int caret = field.cursorPosition();
    const int selectionStart = field.selectionStart();
    const int selectionLength = field.selectionLength();
    std::uniform_int_distribution<int> anyOffset(0, n);
    const int a = anyOffset(rng_);
    const int b = anyOffset(rng_);
    text->setCursorPosition(a);
    if (text->cursorPosition() != a) {
        faults.push_back(say(who, ": the caret set to ", a, " reads ", text->cursorPosition()));
    }
    text->setSelection(0, std::min(a, b), std::max(a, b));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    // Equal ends make an empty selection, whose reported range is not compared. In an empty field
    // both draws are 0.
    if (a != b && (start != std::min(a, b) || end != std::max(a, b))) {
        faults.push_back(say(who, ": the selection set to [", std::min(a, b), ", ", std::max(a, b), ") reads [", start,
                             ", ", end, ")"));
    }
    text->removeSelection(0);
    if (text->selectionCount() != 0) {
        faults.push_back(say(who, ": a selection stays after it was removed"));
    }
    // As it was, so that the event fuzzer's sequence goes on unchanged.
    if (selectionLength > 0) {
        field.setSelection(selectionStart, selectionLength);
        // setSelection() with a positive length leaves the caret at the right end, so a selection
        // made leftwards needs a negative length. For characters 2 to 5 with the caret at 2, the
        // first call leaves it at 5, and setSelection(5, -3) brings it back to 2.
        if (field.cursorPosition() != caret) {
            field.setSelection(selectionStart + selectionLength, -selectionLength);
        }
    } else {
        field.deselect();
        field.setCursorPosition(caret);
    }
    calls_ += 5;
}

} // namespace fuzz
