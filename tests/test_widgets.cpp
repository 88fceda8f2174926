// The small layer over Qt: the window's own title bar, message box, literal captions, upper-casing,
// select-all on focus, the typing row's key filter, and whole characters at
// a length limit.
#include "app/GuideTexts.h"
#include "desktop/ClientTitleBar.h"
#include "desktop/InWindowBox.h"
#include "desktop/KeyGuard.h"
#include "desktop/MessageBox.h"
#include "drills/DrillInput.h"
#include "drills/UpperCaseValidator.h"
#include "lineedits/PracticeField.h"
#include "lineedits/WholeCharacters.h"
#include "look/CaptionText.h"
#include "look/Fonts.h"
#include "look/PlacedLabel.h"
#include "support/WindowDriver.h"
#include "typingtests/TypingRow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

// The window's own title bar, for a compositor that draws none: put on a
// window before it is shown, or on one already shown (in place of Qt's).
// Either way the window goes frameless without the hints Qt would turn
// back into a frame, grows by the bar and keeps its client area whole
// below it, and the bar offers minimise and close only, out of the tab
// order.
TEST(ClientTitleBar, OffersWhatAFixedWindowCanDoAboveItsClientArea) {
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "on a shown window" : "before the window is shown");
        QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        window.setWindowTitle(QStringLiteral("键韵V3.0"));
        auto* client = new QWidget(&window);
        client->setFixedSize(200, 100);
        window.setCentralWidget(client);
        window.setFixedSize(200, 100);
        if (shownFirst) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        auto* bar = new desktop::ClientTitleBar(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const Qt::WindowFlags flags = window.windowHandle()->flags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_FALSE(flags & (Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.size(), QSize(200, 100 + bar->height()));
        EXPECT_EQ(bar->geometry(), QRect(0, 0, 200, bar->height()));
        EXPECT_EQ(client->geometry(), QRect(0, bar->height(), 200, 100));
        const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 2);
        for (QToolButton* button : buttons) {
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->accessibleName().toStdString();
        }
        auto* close = bar->findChild<QToolButton*>(QStringLiteral("TitleBarClose"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->accessibleName(), QStringLiteral("关闭"));
        EXPECT_EQ(bar->findChild<QToolButton*>(QStringLiteral("TitleBarMinimise"))->accessibleName(),
                  QStringLiteral("最小化"));
        close->click();
        EXPECT_FALSE(window.isVisible());
    }
}

// Feeds small Qt widgets and text helpers known input and compares the text, caret, selection or
// size that comes out. The message box tests queue their key presses and clicks before exec(),
// because exec() blocks; the queued lambdas then run inside its event loop, and a later timer ends
// a box that nothing closed. The focus tests share a fixture with a real, active window and a
// second field to take the focus from. The length-limit tests first check the function that
// removes half characters, then the fields under edits as a user makes them. Pastes go through the
// application's clipboard, so its text is set right before each one.
TEST(MessageBox, HasNoIconTheTitleAndOneButtonForEnterAndEscape) {
    // The carriage return between the two lines has to come out as a line feed; the rest of the
    // text stays as given.
    auto box = desktop::MessageBox::create(QStringLiteral("第一行") + QChar(13) + QStringLiteral("第二行"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("键韵V3.0"));
    EXPECT_EQ(box->text(), QStringLiteral("第一行\n第二行"));
    ASSERT_EQ(box->buttons().size(), 1);
    QAbstractButton* ok = box->buttons().front();
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_EQ(box->defaultButton(), ok);
    EXPECT_EQ(box->escapeButton(), ok);
}

// Without an icon, the text stands as far from the left edge as from the
// right (Qt leaves an icon's indent on the left).
TEST(MessageBox, TheTextHasEvenMarginsLeftAndRight) {
    auto box = desktop::MessageBox::create(app::helpText());
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QRect text = label->geometry();
    const int left = text.left();
    const int right = box->width() - 1 - text.right();
    EXPECT_LE(std::abs(left - right), 2) << "left " << left << ", right " << right;
    EXPECT_GE(left, 6) << "the text keeps a margin";
}

// Where the desktop would place a box of its own by chance (Wayland), the
// box is shown inside the main window, centred over it, under a title strip
// with the title; it is modal there: no shortcut, no close of the window,
// and Enter (after the key guard) closes it.
TEST(MessageBox, InsideTheWindowItIsCentredModalAndClosedByEnter) {
    QMainWindow host;
    host.setFixedSize(592, 338);
    bool quit = false;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &host);
    QObject::connect(shortcut, &QShortcut::activated, &host, [&quit] { quit = true; });
    ASSERT_TRUE(WindowDriver::showActive(host));
    desktop::MessageBox::setPlacement(desktop::MessageBox::Placement::InWindow);
    QRect frame;
    QString title;
    QAccessible::Role role = QAccessible::NoRole;
    bool up = false;
    bool closedWindow = true;
    QTimer::singleShot(0, &host, [&] {
        auto* shown = host.findChild<QFrame*>(QStringLiteral("MessageBoxFrame"));
        up = desktop::InWindowBox::inWindowBoxUp();
        if (shown != nullptr) {
            frame = shown->geometry();
            title = shown->findChild<QLabel*>(QStringLiteral("MessageBoxTitle"))->text();
            // A screen reader meets it as an alert or dialog with its text.
            if (auto* box = shown->findChild<QMessageBox*>()) {
                role = QAccessible::queryAccessibleInterface(box)->role();
            }
        }
        QTest::keyClick(host.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        closedWindow = !host.close();
        QTest::qWait(desktop::KeyGuard::kGuardMilliseconds + 50);
        QTest::keyClick(host.windowHandle(), Qt::Key_Return);
    });
    QTimer::singleShot(5000, &host, [] {
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->done(-1); // a stuck box fails, not hangs
            }
        }
    });
    desktop::MessageBox::exec(QStringLiteral("您的速度为每分钟：120字"));
    desktop::MessageBox::setPlacement(desktop::MessageBox::Placement::ByPlatform);
    EXPECT_TRUE(up);
    EXPECT_EQ(title, QStringLiteral("键韵V3.0"));
    EXPECT_TRUE(role == QAccessible::Dialog || role == QAccessible::AlertMessage) << "role " << role;
    EXPECT_LE(std::abs(frame.center().x() - host.rect().center().x()), 1) << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - host.rect().center().y()), 1) << frame.x() << "," << frame.y();
    EXPECT_FALSE(quit) << "Ctrl+Q reached the window under the box";
    EXPECT_TRUE(closedWindow) << "the window closed under the box";
    EXPECT_FALSE(desktop::InWindowBox::inWindowBoxUp());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(host.findChild<QFrame*>(QStringLiteral("MessageBoxFrame")), nullptr) << "the box is gone";
    // A key's release still on its way reaches the window, not the box.
    QTest::keyRelease(host.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(host.isVisible());
}

// Sends key to the box's focused button, or to the box, as the keyboard would.
void pressOnBox(QMessageBox& box, Qt::Key key) {
    // focusWidget() is null while no child of the box has been given the focus; the key then goes
    // to the box itself.
    QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(target, key);
}

// Once its first moments are over, the box answers Enter, Escape and Space.
TEST(MessageBox, EnterEscapeAndSpaceCloseItOnceTheGuardIsOver) {
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Space}) {
        auto box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
        // Queued now and run once exec() has started its event loop. With the box as the timer's
        // context, the lambda is dropped if the box goes first, so its reference to box cannot
        // dangle.
        QTimer::singleShot(0, box.get(), [&box, key] {
            (void)QTest::qWaitForWindowExposed(box.get());
            // qWait() keeps handling events inside exec(), so the guard can run out meanwhile; the
            // extra 50 ms keep the key clear of its last moment.
            QTest::qWait(desktop::KeyGuard::kGuardMilliseconds + 50);
            pressOnBox(*box, key);
        });
        // done(-1) closes the box without a button being clicked, so clickedButton() stays null
        // and the check after exec() fails.
        QTimer::singleShot(5000, box.get(), [&box] { box->done(-1); }); // a stuck box fails, not hangs
        box->exec();
        EXPECT_EQ(box->clickedButton(), box->buttons().front()) << "key " << key;
    }
}

// A burst of trailing keystrokes right after the box appears is ignored: the
// box is still open when the guard ends, and the next Enter closes it.
TEST(MessageBox, IgnoresKeysForItsFirstMoments) {
    auto box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
    // Stays false if the timing assertion below returns from the lambda early. That return leaves
    // exec() running, and the five-second timer then closes the box.
    bool openAfterBurst = false;
    QTimer::singleShot(0, box.get(), [&] {
        QElapsedTimer shown;
        shown.start();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
            pressOnBox(*box, key);
        }
        // Only a burst that really fell inside the guard proves anything.
        ASSERT_LT(shown.elapsed(), desktop::KeyGuard::kGuardMilliseconds) << "the machine is too slow for this check";
        // Looks at both signs of closing, since a key that got through would click the button and
        // hide the box. This must be read before the wait below, while the guard is still running.
        openAfterBurst = box->isVisible() && box->clickedButton() == nullptr;
        QTest::qWait(desktop::KeyGuard::kGuardMilliseconds + 50);
        pressOnBox(*box, Qt::Key_Return);
    });
    QTimer::singleShot(5000, box.get(), [&box] { box->done(-1); });
    box->exec();
    EXPECT_TRUE(openAfterBurst);
    EXPECT_EQ(box->clickedButton(), box->buttons().front());
}

// A click needs no waiting.
TEST(MessageBox, AClickClosesItAtOnce) {
    auto box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
    bool guardingAtClick = false;
    QTimer::singleShot(0, box.get(), [&] {
        // Proves that the click fell inside the guarded time; after it, a click that closes the
        // box would say nothing about waiting. Without a guard among the box's children the flag
        // stays false and the test fails.
        auto* guard = box->findChild<desktop::KeyGuard*>();
        guardingAtClick = guard != nullptr && guard->guarding();
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    QTimer::singleShot(5000, box.get(), [&box] { box->done(-1); });
    box->exec();
    EXPECT_TRUE(guardingAtClick);
    EXPECT_EQ(box->clickedButton(), box->buttons().front());
}

TEST(CaptionText, AmpersandsAreShownLiterally) {
    struct Case {
        const char* text;
        const char* caption;
    };
    // Qt reads one ampersand in a caption as a shortcut mark and two as one visible ampersand.
    // Each is therefore doubled, even where two already stand together: "&&" becomes "&&&&" and
    // shows as two.
    const Case cases[] = {
        {"! @ # $ % ^ & * ( )", "! @ # $ % ^ && * ( )"}, {"&", "&&"}, {"&&", "&&&&"}, {"测试一", "测试一"}};
    for (const Case& c : cases) {
        EXPECT_EQ(look::literalCaption(QString::fromUtf8(c.text)), QString::fromUtf8(c.caption)) << c.text;
    }
}

TEST(UpperCaseValidator, CapitalisesSmallLettersOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only a to z change: "abc1!" becomes "ABC1!", while é stays small although it has a capital.
    const Case cases[] = {{"a", "A"}, {"z", "Z"},         {"A", "A"}, {";", ";"},
                          {"'", "'"}, {"abc1!", "ABC1!"}, {"é", "é"}, {"中", "中"}};
    drills::UpperCaseValidator validator;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.in);
        int pos = 0;
        // validate() rewrites text in place and accepts it, so a character it does not capitalise
        // is still let in. The position is passed because the signature asks for it.
        EXPECT_EQ(validator.validate(text, pos), QValidator::Acceptable) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

// Puts a plain field and a drill input into one active window. The focus starts on the plain
// field, so that giving it to the drill input is a real change and sends a focus event. The window
// owns both fields and deletes those still there.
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
        // Focus events need an active window. If it does not become active, this fatal failure
        // keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }
    QWidget window;
    QLineEdit* other = nullptr;
    drills::DrillInput* input = nullptr;
};

TEST_F(FocusWidgets, TheDrillInputUpperCasesTypingAndPaste) {
    input->setFocus();
    QTest::keyClick(input, 'a');
    EXPECT_EQ(input->text(), QStringLiteral("A"));
    input->setText(QStringLiteral("x;"));
    EXPECT_EQ(input->text(), QStringLiteral("X;"));
    // With input methods off, letters reach the field as plain key events and are not composed
    // first.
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
        // Placing the caret clears any selection, so one found later can only come from the focus
        // change.
        input->setCursorPosition(1);
        // The focus has to leave the input before each case, or setFocus() would change nothing.
        // Events are handled after both moves because the select-all is deferred.
        other->setFocus();
        QApplication::processEvents();
        input->setFocus(c.reason);
        QApplication::processEvents();
        EXPECT_EQ(input->hasSelectedText() && input->selectedText() == QStringLiteral("ABC"), c.selected) << c.name;
    }
}

TEST(TypingRow, DropsReturnAndBackspaceOnly) {
    typingtests::TypingRow row;
    row.setText(QStringLiteral("ab"));
    row.setCursorPosition(2);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* after;
    };
    // The cases run in order on one row, so the text carries over: it stays "ab" until the letter
    // makes it "abc". With the caret at 2, a Backspace that slipped through would leave "a".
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
    // At the end of the text Delete has nothing to remove, so the last case passes even if the key
    // is dropped. From position 0 it must turn "abc" into "bc".
    row.setCursorPosition(0);
    QTest::keyClick(&row, Qt::Key_Delete);
    EXPECT_EQ(row.text(), QStringLiteral("bc")) << "Delete passes";
}

TEST_F(FocusWidgets, AKeyTypedBeforeTheFocusSettlesIsNotSelectedAway) {
    // Keys queued behind a focus change (a fast typist, a burst from a
    // program) must all land: the deferred select-all may not select the
    // first of them, or the second would overwrite it.
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(input, 'x');
    QApplication::processEvents();
    QTest::keyClick(input, 'y');
    EXPECT_EQ(input->text(), QStringLiteral("XY"));
}

TEST_F(FocusWidgets, TheUnseenDrillInputDoesNotBlinkButOtherFieldsDo) {
    // The flash time belongs to the whole application, so the drill input has to give it back for
    // other fields to blink. It must start above 0, or switching it off could not be told from
    // leaving it alone.
    const int desktop = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(desktop, 0);
    input->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0) << "no caret timer while a drill waits";
    other->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), desktop);
    input->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Deleted while it has the focus and the flash time is 0, so the old value must return without
    // the focus moving to another field first.
    delete input;
    // The deleted widget has already left its parent, so the window will not delete it again; the
    // fixture's pointer is cleared so that it does not dangle.
    input = nullptr;
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), desktop) << "a deleted input gives the time back";
}

TEST(AutoSizeLabel, IsAlwaysTheSizeOfItsTextAlsoWhenATextComesBack) {
    QWidget parent;
    QLabel* label = look::placeLabel(&parent, "Label1", QString(), {0, 0}, look::songFont(35, true), Qt::yellow);
    // A plain label with no margins or indent, sized by Qt itself, gives the expected size, so no
    // pixel numbers depend on the fonts installed.
    QLabel reference;
    reference.setTextFormat(Qt::PlainText);
    reference.setMargin(0);
    reference.setIndent(0);
    reference.setContentsMargins(0, 0, 0, 0);
    const auto expectSized = [&](const char* text) {
        reference.setFont(label->font());
        reference.setText(QString::fromLatin1(text));
        reference.adjustSize();
        EXPECT_EQ(label->size(), reference.size()) << text;
    };
    // Texts come back after wider and narrower ones, so a label that only grows, or keeps the size
    // of an earlier text, fails.
    for (const char* text : {"W", "I", "&", "W", "I", "MM", "&"}) {
        look::setLabelText(label, QString::fromLatin1(text));
        expectSized(text);
    }
    // "W" was already sized in the first font; a size remembered by text alone would be wrong
    // here.
    label->setFont(look::songFont(13));
    look::setLabelText(label, QStringLiteral("W"));
    expectSized("W");
}

// --- Whole characters: a length limit never keeps half of a surrogate pair ---

namespace {

const QChar kHigh(0xD83D); // the two halves of U+1F600, 😀
const QChar kLow(0xDE00);
// Counts as two in lengths, caret positions and limits: "abc" with this behind it is 5 long. It is
// built from the two halves above, so it has to stay below them.
const QString kGrin = QString(kHigh) + kLow;

} // namespace

TEST(WholeCharacters, DropsLoneHalvesAndKeepsTheCaretBetweenTheSameCharacters) {
    struct Case {
        const char* name;
        QString text;
        int cursor;
        QString whole;
        int wholeCursor;
    };
    // The caret moves back by one for each half dropped before it. In "ab", half, "cd" with the
    // caret at 3, the half at index 2 goes and the caret becomes 2. A first half followed by
    // another first half is alone, so only the second one pairs up with the second half after it.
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
        QString text = c.text;
        int cursor = c.cursor;
        const bool changed = lineedits::dropHalfCharacters(text, cursor);
        // The return value and hasHalfCharacters() on the untouched text must both say whether
        // there was anything to drop.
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
    // textEdited is sent for edits by the user and not for setText(), so preparing a case does not
    // count as a change.
    QObject::connect(field, &QLineEdit::textEdited, [&changes] { ++changes; });

    const auto paste = [field](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    };
    // No key code stands for an emoji, so the event carries both halves as its text under an
    // unknown key.
    const auto typeKey = [field](const QString& text) {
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
    // In the middle paste, "abcd" has two places left under a limit of 6 while "x" and the emoji
    // need three: "x" and a first half fit, the half is dropped, and "abxcd" remains with the
    // caret at 3. Over the selection, "d" is gone although the emoji does not fit, so the text did
    // change: one signal is due, and undo must bring "d" back.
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
        // The limit comes first, or the one from the previous case could cut the new text.
        // setText() also clears the undo history, so the undo below cannot reach back into an
        // earlier case.
        field->setMaxLength(c.maxLength);
        field->setText(c.before);
        field->setSelection(c.selectionStart, c.selectionLength);
        changes = 0;
        c.edit();
        EXPECT_EQ(field->text(), c.after) << c.name;
        EXPECT_EQ(field->cursorPosition(), c.caretAfter) << c.name;
        EXPECT_EQ(changes, c.after != c.before ? 1 : 0) << c.name;
        // Where the edit left the text as it was, there is nothing to take back, so undo is not
        // tried.
        if (c.after != c.before) {
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), c.before) << c.name << ": undo";
        }
    }
    // Set from code: repaired in place.
    field->setMaxLength(4);
    field->setText(abc + kGrin);
    EXPECT_EQ(field->text(), abc);
}

TEST_F(FocusWidgets, TheDrillInputKeepsWholeCharactersAndStillUpperCases) {
    input->setFocus();
    // "a" and the emoji are 3 long, so a limit of 2 cuts the emoji in half; the half is dropped
    // and the "a" is still capitalised.
    input->setMaxLength(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("a") + kGrin);
    QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(input->text(), QStringLiteral("A"));
}
