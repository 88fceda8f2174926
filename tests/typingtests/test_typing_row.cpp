// The typing row: Enter and Backspace dropped, every other key as usual.
#include "typingtests/TypingRow.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

TEST(TypingRow, DropsReturnAndBackspaceOnly) {
    typingtests::TypingRow row;
    row.setText(QStringLiteral("ab"));
    // With the caret at the end, a Backspace that got through would remove the 'b' and show up in
    // the text.
    row.setCursorPosition(2);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // The text carries over from case to case, so the order of the rows matters: once the
        // letter has made "abc", later rows must expect "abc".
        const char* after;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, "ab"},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, "ab"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "ab"},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, "ab"},
        {"Ctrl+H", Qt::Key_H, Qt::ControlModifier, "ab"},
        {"letter", Qt::Key_C, Qt::NoModifier, "abc"},
        {"Delete_at_end", Qt::Key_Delete, Qt::NoModifier, "abc"},
    };
    for (const Case& c : cases) {
        QTest::keyClick(&row, c.key, c.modifiers);
        EXPECT_EQ(row.text(), QString::fromLatin1(c.after)) << c.name;
    }
    // At the end Delete had nothing to remove; from the front it turns "abc" into "bc", which
    // proves the key isn't dropped.
    row.setCursorPosition(0);
    QTest::keyClick(&row, Qt::Key_Delete);
    EXPECT_EQ(row.text(), QStringLiteral("bc")) << "Delete passes";
}
