// The practice field's whole characters: a length limit never keeps half
// of a surrogate pair.
#include "lineedits/PracticeField.h"
#include "lineedits/WholeCharacters.h"
#include "support/Surrogates.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using testsupport::kGrin;
using testsupport::kHigh;
using testsupport::kLow;

// Checks the repair of unpaired surrogate halves at two levels: first the plain string functions,
// on a text and a caret alone, then a live PracticeField edited by clipboard, key and input
// method. The field part shares one widget and one change counter between its rows, so every row
// sets limit, text, selection and counter anew before its edit runs. No edit is sent until the
// window is active and the field has been given the focus.
TEST(WholeCharacters, DropsLoneHalvesAndKeepsTheCaretBetweenTheSameCharacters) {
    struct Case {
        const char* name;
        QString text;
        int cursor;
        QString whole;
        int wholeCursor;
    };
    // Carets count UTF-16 units, so the emoji takes two places. In "ab", half, "cd" with the caret
    // at 3, the dropped unit at index 2 lies before the caret, which moves back to 2; a half
    // dropped after the caret leaves it alone.
    const Case cases[] = {
        {"a whole pair stays", QStringLiteral("a") + kGrin + QStringLiteral("b"), 3,
         QStringLiteral("a") + kGrin + QStringLiteral("b"), 3},
        {"a first half cut off at the end", QStringLiteral("ab") + kHigh, 3, QStringLiteral("ab"), 2},
        {"a first half before the caret, mid-text", QStringLiteral("ab") + kHigh + QStringLiteral("cd"), 3,
         QStringLiteral("abcd"), 2},
        {"a first half after the caret", QStringLiteral("a") + kHigh, 0, QStringLiteral("a"), 0},
        {"a second half at the start", QString(kLow) + QStringLiteral("ab"), 1, QStringLiteral("ab"), 0},
        {"a first half before a whole pair", QString(kHigh) + kGrin, 3, kGrin, 2},
        {"two pairs back to back", kGrin + kGrin, 4, kGrin + kGrin, 4},
        {"no surrogates", QStringLiteral("键韵 ok"), 2, QStringLiteral("键韵 ok"), 2},
    };
    for (const Case& c : cases) {
        // The repair works in place on both arguments, so it gets copies and the row keeps its
        // input for the comparisons.
        QString text = c.text;
        int cursor = c.cursor;
        const bool changed = lineedits::dropHalfCharacters(text, cursor);
        EXPECT_EQ(changed, c.text != c.whole) << c.name;
        EXPECT_EQ(lineedits::hasHalfCharacters(c.text), c.text != c.whole) << c.name;
        EXPECT_EQ(text, c.whole) << c.name;
        EXPECT_EQ(cursor, c.wholeCursor) << c.name;
        EXPECT_FALSE(lineedits::hasHalfCharacters(text)) << c.name;
    }
}

// Each edit reaches the field's limit in the middle of an emoji: the emoji
// is dropped whole, the rest of the edit stays, the caret stays where the
// edit left it, there is one change signal if (and only if) the text
// changed, and undo takes the whole edit back.
TEST(PracticeFieldWholeCharacters, ALimitDropsTheCharacterThatDoesNotFitWhole) {
    QWidget window;
    auto* field = new lineedits::PracticeField(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    int changes = 0;
    // QLineEdit sends textEdited for the user's edits only, not for setText, so preparing a row is
    // no change.
    QObject::connect(field, &QLineEdit::textEdited, [&changes] { ++changes; });

    const auto paste = [field](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    const auto typeKey = [field](const QString& text) {
        // No key stands for an emoji, so the event carries both halves as the text of one key
        // press.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
    };
    const auto commit = [field](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    };
    struct Case {
        const char* name;
        int maxLength;
        QString before;
        int selectionStart; // with selectionLength; the caret at the end of the selection
        int selectionLength;
        std::function<void()> edit;
        QString after;
        int caretAfter;
    };
    const QString abc = QStringLiteral("abc");
    // With a limit of 4, "abc" and an emoji need 5 units, and a bare cut would keep the first
    // half. With a limit of 6, pasting "x" and an emoji into "abcd" at 2 has room for "x" and one
    // half; the half goes, leaving "abxcd" and the caret at 3.
    const Case cases[] = {
        {"a paste ending in an emoji at the limit", 4, QString(), 0, 0, [&] { paste(abc + kGrin); }, abc, 3},
        {"an emoji pasted with one place left", 4, abc, 3, 0, [&] { paste(kGrin); }, abc, 3},
        {"an emoji typed with one place left", 4, abc, 3, 0, [&] { typeKey(kGrin); }, abc, 3},
        {"an emoji typed with two places left", 5, abc, 3, 0, [&] { typeKey(kGrin); }, abc + kGrin, 5},
        {"a paste in the middle of the text", 6, QStringLiteral("abcd"), 2, 0,
         [&] { paste(QStringLiteral("x") + kGrin); }, QStringLiteral("abxcd"), 3},
        {"a paste over a selection", 4, QStringLiteral("abcd"), 3, 1, [&] { paste(kGrin); }, abc, 3},
        {"an input method's commit", 4, QStringLiteral("ab"), 2, 0, [&] { commit(QStringLiteral("c") + kGrin); }, abc,
         3},
        {"a plain paste cut at the limit, as before", 4, QStringLiteral("ab"), 2, 0,
         [&] { paste(QStringLiteral("cdef")); }, QStringLiteral("abcd"), 4},
    };
    for (const Case& c : cases) {
        // The limit comes first because setText cuts to it. setText also clears the undo history,
        // so the single undo below cannot reach into the row before.
        field->setMaxLength(c.maxLength);
        field->setText(c.before);
        field->setSelection(c.selectionStart, c.selectionLength);
        changes = 0;
        c.edit();
        EXPECT_EQ(field->text(), c.after) << c.name;
        EXPECT_EQ(field->cursorPosition(), c.caretAfter) << c.name;
        EXPECT_EQ(changes, c.after != c.before ? 1 : 0) << c.name;
        if (c.after != c.before) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), c.before) << c.name << ": undo";
        }
    }
    // Set from code: repaired in place.
    field->setMaxLength(4);
    // The limit of 4 would cut this between the halves of the emoji; "abc" must remain.
    field->setText(abc + kGrin);
    EXPECT_EQ(field->text(), abc);
}
