// The drill input: upper-casing (typed and pasted), all selected when the
// focus arrives from the keyboard or the program, no blinking while unseen,
// whole characters at a length limit.
#include "drills/DrillInput.h"
#include "drills/UpperCaseValidator.h"
#include "support/Surrogates.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testsupport::kGrin;
using testsupport::kHigh;
using testsupport::kLow;

TEST(UpperCaseValidator, CapitalisesSmallLettersOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"a", "A"}, {"z", "Z"},         {"A", "A"}, {";", ";"},
                          {"'", "'"}, {"abc1!", "ABC1!"}, {"é", "é"}, {"中", "中"}};
    // The validator never rejects: it rewrites the text in place and reports it acceptable. Only a
    // to z change, so "é" keeps its case.
    drills::UpperCaseValidator validator;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), QValidator::Acceptable) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

// A plain field stands beside the drill input so that the focus has somewhere to come from and go
// to.
class FocusWidgets : public testing::Test {
protected:
    void SetUp() override {
        window.setLayout(new QVBoxLayout);
        other = new QLineEdit(&window);
        input = new drills::DrillInput(&window);
        window.layout()->addWidget(other);
        window.layout()->addWidget(input);
        window.show();
        window.activateWindow();
        // Qt delivers the focus only within an active window, so without this wait the setFocus
        // calls in the tests would not take effect at once.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    // The window owns both fields as their parent and deletes them; the pointers below only refer
    // to them.
    QWidget window;
    QLineEdit* other = nullptr;
    drills::DrillInput* input = nullptr;
};

TEST_F(FocusWidgets, TheDrillInputUpperCasesTypingAndPaste) {
    input->setFocus();
    QTest::keyClick(input, 'a');
    EXPECT_EQ(input->text(), QStringLiteral("A"));
    // Text set by the program is upper-cased as well, not only what arrives through keys.
    input->setText(QStringLiteral("x;"));
    EXPECT_EQ(input->text(), QStringLiteral("X;"));
    EXPECT_FALSE(input->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(FocusWidgets, SelectsAllOnFocusExceptFromAMouseClick) {
    struct Case {
        const char* name;
        Qt::FocusReason reason;
        bool selected;
    };
    const Case cases[] = {{"tab", Qt::TabFocusReason, true},
                          {"program", Qt::OtherFocusReason, true},
                          {"backtab", Qt::BacktabFocusReason, true},
                          {"mouse", Qt::MouseFocusReason, false}};
    for (const Case& c : cases) {
        input->setText(QStringLiteral("ABC"));
        // The cursor goes into the middle with nothing selected, so a full selection afterwards
        // can only come from the focus change.
        input->setCursorPosition(1);
        // The focus has to leave first: a field that already has it gets no new focus event, and
        // the reason would go unseen.
        other->setFocus();
        QApplication::processEvents();
        input->setFocus(c.reason);
        // The select-all is deferred, so it shows only once the waiting events have run.
        QApplication::processEvents();
        EXPECT_EQ(input->hasSelectedText() && input->selectedText() == QStringLiteral("ABC"), c.selected) << c.name;
    }
}

TEST_F(FocusWidgets, AKeyTypedBeforeTheFocusSettlesIsNotSelectedAway) {
    // Keys queued behind a focus change (a fast typist, a burst from a
    // program) must all land: the deferred select-all may not select the
    // first of them, or the second would overwrite it.
    input->setFocus(Qt::OtherFocusReason);
    // No events are handled between the focus change and this key, so the select-all is still
    // pending when X lands. If it then selected the X, the next key would leave just "Y".
    QTest::keyClick(input, 'x');
    QApplication::processEvents();
    QTest::keyClick(input, 'y');
    EXPECT_EQ(input->text(), QStringLiteral("XY"));
}

TEST_F(FocusWidgets, TheUnseenDrillInputDoesNotBlinkButOtherFieldsDo) {
    // The flash time belongs to the whole application, so what the drill input changes on gaining
    // the focus it must give back on losing it.
    const int desktop = QGuiApplication::styleHints()->cursorFlashTime();
    // On a desktop that does not blink, the value would be 0 throughout and the checks below would
    // prove nothing.
    ASSERT_GT(desktop, 0);
    input->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0) << "no caret timer while a drill waits";
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), desktop);
    // The input must hold the focus when it is deleted, so that the time is still 0 and the
    // deletion itself has to restore it.
    input->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    delete input;
    input = nullptr;
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), desktop) << "a deleted input gives the time back";
}

TEST_F(FocusWidgets, TheDrillInputKeepsWholeCharactersAndStillUpperCases) {
    input->setFocus();
    input->setMaxLength(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("a") + kGrin);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    // After the A one unit of the limit is left, and kGrin needs more than that. It is dropped
    // whole instead of being cut to a lone half.
    EXPECT_EQ(input->text(), QStringLiteral("A"));
}
