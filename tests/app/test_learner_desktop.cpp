// What a learner's own desktop brings along: an input method that was left
// on, and a screen reader. The practice fields keep the input method out;
// the views tell a screen reader what is on them. (The real fcitx5 and Orca
// are run by tests/smoke/fcitx_test.py and tests/smoke/orca_test.py.)
#include "support/FormFixture.h"
#include "support/HoldingBridge.h"
#include "support/ReaderCopy.h"

#include "accessibility/Announcer.h"
#include "accessibility/Coverage.h"
#include "accessibility/LabelAccessible.h"
#include "accessibility/ReplayedAltFilter.h"
#include "desktop/MessageBox.h"
#include "drills/DrillInput.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "freepractice/FreePracticeSheet.h"
#include "lineedits/PracticeField.h"
#include "look/BevelPanel.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestPassages.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class LearnerDesktop : public FormFixture {
protected:
    // Every field a learner types into, by name: the drill input, the five
    // typing rows and the eleven free practice rows.
    std::vector<std::pair<QString, QLineEdit*>> practiceFields() const {
        std::vector<std::pair<QString, QLineEdit*>> fields{
            {QStringLiteral("Edit1"), child<drills::DrillInput>("Edit1")}};
        for (int i = 0; i < typingtests::TestView::kRows; ++i) {
            fields.emplace_back(QStringLiteral("Memo%1").arg(i + 1), form->testView()->memo(i));
        }
        for (int k = 0; k < freepractice::FreePracticeSheet::kRows; ++k) {
            fields.emplace_back(QStringLiteral("Edit%1").arg(k + 3), form->sheet()->row(k));
        }
        return fields;
    }

    // What an input method's platform plug-in asks the focused object
    // (fcitx5's and ibus's Qt plug-ins send this event).
    static std::string askedEnabled(QObject* object) {
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(object, &query);
        return answer(query.value(Qt::ImEnabled));
    }
    static std::string answer(const QVariant& value) {
        return value.isValid() ? (value.toBool() ? "true" : "false") : "no answer";
    }

    static QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static QString accessibleText(QObject* object) {
        QAccessibleTextInterface* text = accessible(object)->textInterface();
        return text != nullptr ? text->text(0, -1) : QStringLiteral("<no text>");
    }
    static bool showing(QObject* object) { return !accessible(object)->state().invisible; }

    // What the drill input announced since the last call.
    std::vector<std::string> announced() { return std::exchange(heard, {}); }

    void SetUp() override {
        FormFixture::SetUp();
        QObject::connect(child<drills::DrillInput>("Edit1"), &drills::DrillInput::promptAnnounced, form.get(),
                         [this](const QString& prompt) { heard.push_back(prompt.toStdString()); });
    }

    std::vector<std::string> heard;
};

} // namespace

TEST_F(LearnerDesktop, NoPracticeFieldTakesAnInputMethod) {
    // Each view in front in turn, so that every field can hold the focus.
    const auto fields = practiceFields();
    ASSERT_EQ(fields.size(), 17U);
    for (const auto& [name, field] : fields) {
        if (name.startsWith(QStringLiteral("Memo"))) {
            choose("N8");
        } else if (name == QStringLiteral("Edit1")) {
            choose("asd");
        } else {
            choose("N21");
        }
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QGuiApplication::focusObject(), field) << name.toStdString();
        EXPECT_EQ(field->objectName(), name);
        EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled)) << name.toStdString();
        EXPECT_EQ(askedEnabled(field), "false") << name.toStdString();
        EXPECT_EQ(answer(QGuiApplication::inputMethod()->queryFocusObject(Qt::ImEnabled, QVariant())), "false")
            << name.toStdString();
        // The other queries are still answered as by any line edit.
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        QInputMethodQueryEvent caret(Qt::ImCursorPosition);
        QCoreApplication::sendEvent(field, &caret);
        EXPECT_EQ(caret.value(Qt::ImCursorPosition).toInt(), 1) << name.toStdString();
    }
}

TEST_F(LearnerDesktop, APlainLineEditWouldTakeTheInputMethod) {
    // The control: without the fields' own answer, Qt says yes even with
    // the attribute off, which is why the attribute alone is not enough.
    QLineEdit plain(form->client());
    plain.setAttribute(Qt::WA_InputMethodEnabled, false);
    EXPECT_EQ(askedEnabled(&plain), "true");
}

TEST_F(LearnerDesktop, TheDrillInputSaysTheKeyToPressAfterEveryKeystroke) {
    QObject* input = child<drills::DrillInput>("Edit1");
    EXPECT_EQ(accessible(input)->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible(input)->text(QAccessible::Name), QStringLiteral("练习输入"));
    // Before any drill, the input reads the status line's invitation (at
    // start-up, and on where-am-I), and a key announces nothing new.
    EXPECT_EQ(accessibleText(input), QStringLiteral("您还没选择练习,请选择!"));
    type('x');
    QApplication::processEvents();
    EXPECT_TRUE(announced().empty());
    // Choosing a drill: the focus comes back to the input, which is read out
    // then, the drill's status line once and the key to press; nothing is
    // inserted on top.
    choose("asd");
    const QString chosen = QStringLiteral("您正在练习: A S D F J K L ;，请按 A");
    EXPECT_EQ(accessibleText(input), chosen);
    QApplication::processEvents();
    EXPECT_TRUE(announced().empty());
    QAccessibleTextInterface* text = accessible(input)->textInterface();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, static_cast<int>(chosen.size())))
        << "the whole prompt is selected, as the input is";
    feedback.beeps = 0;

    struct Case {
        const char* name;
        char key;
        int beeps;
        const char* said;
    };
    const Case cases[] = {
        {"right key", 'a', 0, "请按 S"},
        {"wrong key: the beep, then the same key again", 'd', 1, "请按 S"},
        {"the next right key", 's', 1, "请按 D"},
        {"a capital letter matches too", 'D', 1, "请按 F"},
    };
    for (const Case& c : cases) {
        type(c.key);
        EXPECT_EQ(feedback.beeps, c.beeps) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(announced(), std::vector<std::string>{c.said}) << c.name;
        EXPECT_EQ(accessibleText(input), QString::fromUtf8(c.said)) << c.name;
    }
    // What is seen does not change: the input holds the typed character.
    EXPECT_EQ(child<drills::DrillInput>("Edit1")->text(), QStringLiteral("D"));
    EXPECT_EQ(child<drills::DrillInput>("Edit1")->selectedText(), QStringLiteral("D"));
}

TEST_F(LearnerDesktop, EveryPracticeFieldAnswersEveryTextQueryAtOnce) {
    // Qt 6.4's own answers never return from some word queries ("请按 A" at
    // 0, the end of a row); a screen reader asks them on Ctrl+Left/Right.
    struct Case {
        const char* name;
        QString field;
        const char* view;
        QString typed;
        int offset;
        QString word; // the word at `offset`
    };
    const Case cases[] = {
        {"the drill input's prompt", QStringLiteral("Edit1"), "asd", QString(), 0, QStringLiteral("您")},
        {"a test row at its end", QStringLiteral("Memo1"), "N8", QStringLiteral("asdf jkl"), 8, QStringLiteral("jkl")},
        {"a sheet row's second word", QStringLiteral("Edit3"), "N21", QStringLiteral("hello world"), 6,
         QStringLiteral("world")},
        {"a sheet row's first word", QStringLiteral("Edit3"), "N21", QStringLiteral("hello world"), 0,
         QStringLiteral("hello ")},
    };
    const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                                        QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                        QAccessible::LineBoundary,     QAccessible::NoBoundary};
    for (const Case& c : cases) {
        choose(c.view);
        auto* field = form->findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr) << c.name;
        if (!c.typed.isEmpty()) {
            field->setFocus(Qt::OtherFocusReason);
            field->setText(c.typed);
        }
        QAccessibleTextInterface* text = accessible(field)->textInterface();
        ASSERT_NE(text, nullptr) << c.name;
        const QString all = text->text(0, -1);
        const int n = text->characterCount();
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->textAtOffset(c.offset, QAccessible::WordBoundary, &start, &end), c.word) << c.name;
        for (const auto boundary : boundaries) {
            for (int offset = -1; offset <= n; ++offset) {
                for (const auto& ask :
                     {&QAccessibleTextInterface::textBeforeOffset, &QAccessibleTextInterface::textAtOffset,
                      &QAccessibleTextInterface::textAfterOffset}) {
                    const QString piece = (text->*ask)(offset, boundary, &start, &end);
                    ASSERT_TRUE(0 <= start && start <= end && end <= n) << c.name << " at " << offset;
                    EXPECT_EQ(piece, all.mid(start, end - start)) << c.name << " at " << offset;
                }
            }
        }
    }
}

TEST_F(LearnerDesktop, OnlyTheFocusedFieldClaimsASelectionAndARowTellsTheErrorsAndTheClock) {
    // A screen reader's where-am-I in a typing row gathers the selections
    // around it: the unseen drill input's prompt must not be one of them.
    choose("asd");
    auto* input = child<drills::DrillInput>("Edit1");
    ASSERT_TRUE(input->hasFocus());
    EXPECT_EQ(accessible(input)->textInterface()->selectionCount(), 1);
    choose("N8");
    press(Qt::Key_Return);
    auto* row = form->testView()->memo(0);
    ASSERT_TRUE(row->hasFocus());
    type("Whex");
    row->selectAll();
    QAccessibleTextInterface* rowText = accessible(row)->textInterface();
    EXPECT_EQ(accessible(input)->textInterface()->selectionCount(), 0) << "the drill input, without the focus";
    int start = -1;
    int end = -1;
    ASSERT_EQ(rowText->selectionCount(), 1);
    rowText->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 4));
    form->testView()->memo(1)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(rowText->selectionCount(), 0) << "row 1 keeps its selection, but without the focus claims none";
    // Row 2 tells its line, and then the errors and the clock as they stand.
    driver->tick(3);
    const QString description = accessible(form->testView()->memo(1))->text(QAccessible::Description);
    EXPECT_TRUE(description.endsWith(QStringLiteral("，错误 1，用时 0:3"))) << description.toStdString();
    EXPECT_TRUE(description.startsWith(form->testView()->memo(1)->accessibleDescription()));
}

TEST_F(LearnerDesktop, QtsOwnStringsAreChinese) {
    // The interface is Chinese under every locale: the context menu that a
    // typing row pops up is too, in the words of Qt's own translation
    // (撤消 for undo).
    choose("N8");
    std::unique_ptr<QMenu> menu(form->testView()->memo(0)->createStandardContextMenu());
    QStringList captions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // "撤消(&U)\tCtrl+Z": the word only
            captions << action->text().section(QLatin1Char('\t'), 0, 0).section(QLatin1Char('('), 0, 0).trimmed();
        }
    }
    for (const char* expected : {"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"}) {
        EXPECT_TRUE(captions.contains(QString::fromUtf8(expected)))
            << expected << " in " << captions.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(LearnerDesktop, PanelsAreGroupsNamedByTheirCaptions) {
    const auto panels = form->findChildren<look::BevelPanel*>();
    ASSERT_GE(panels.size(), 6);
    for (look::BevelPanel* panel : panels) {
        EXPECT_EQ(accessible(panel)->role(), QAccessible::Grouping) << panel->objectName().toStdString();
    }
    EXPECT_EQ(accessible(form->Panel1())->text(QAccessible::Name), QStringLiteral("我想试试,不用提示!"));
}

TEST_F(LearnerDesktop, ACoveredViewIsNotShowing) {
    struct Case {
        const char* name;
        const char* choice;
        bool drillInput;
        bool drillView;
        bool sheet;
        bool chart;
        bool testView;
        bool contactLine;
    };
    // Items chosen one after the other. The focused control is always
    // showing, wherever it lies: the keys go there. The contact line at the
    // bottom of the window lies outside the sheet and the chart.
    const Case cases[] = {
        {"free practice over the drill", "N21", false, false, true, false, false, true},
        {"a test over the sheet", "N8", false, false, false, false, true, false},
        {"the chart (hiding the test view leaves the focus to the drill input)", "N6", true, false, false, true, false,
         true},
        {"a test over the chart", "N9", false, false, false, false, true, false},
        {"back to a drill", "asd", true, true, false, false, false, true},
    };
    QWidget* contactLine = form->findChild<QLabel*>(QStringLiteral("Label12"));
    ASSERT_NE(contactLine, nullptr);
    for (const Case& c : cases) {
        choose(c.choice);
        EXPECT_EQ(showing(child<drills::DrillInput>("Edit1")), c.drillInput) << c.name;
        EXPECT_EQ(showing(child<QLabel>("Label9")), c.drillView) << c.name;
        EXPECT_EQ(showing(form->drillView()->Image1()), c.drillView) << c.name;
        EXPECT_EQ(showing(contactLine), c.contactLine) << c.name;
        EXPECT_EQ(showing(form->Panel2()), c.sheet) << c.name;
        EXPECT_EQ(showing(form->Panel3()), c.chart) << c.name;
        EXPECT_EQ(showing(form->Panel4()), c.testView) << c.name;
    }
    // A drill's prompts lie under the chart but for a sliver above it: a
    // control that shows so little of itself is not showing either.
    choose("asd");
    choose("N6");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        EXPECT_FALSE(showing(child<QLabel>(name))) << name << " under the chart";
    }
    // F3 with the sheet beneath the test view: the sheet comes to the front,
    // and the drill input takes the keys unseen; a screen reader follows it.
    choose("N21");
    choose("N8");
    press(Qt::Key_F3);
    EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus());
    EXPECT_TRUE(showing(form->Panel2()));
    EXPECT_TRUE(showing(child<drills::DrillInput>("Edit1")));
}

// One learner's way through every view, a step at a time: a drill, its
// cover on and off, the sheet, the chart over it, a test before, during and
// after its run, F3 from a running test, back to a drill.
struct ViewStep {
    const char* name;
    std::function<void(WindowDriver&)> act;
};

std::vector<ViewStep> viewSteps() {
    const auto key = [](Qt::Key k) { return [k](WindowDriver& f) { f.press(k); }; };
    const auto item = [](const char* name) { return [name](WindowDriver& f) { ASSERT_TRUE(f.choose(name)); }; };
    const auto line = [](int row) {
        return [row](WindowDriver& f) {
            const std::string_view text = typingtests::kTestPassages[1][static_cast<std::size_t>(row)];
            f.type(text);
        };
    };
    return {
        {"drill 1", item("asd")},
        {"drill 1 under the cover", key(Qt::Key_F2)},
        {"drill 1, the cover taken away", key(Qt::Key_F1)},
        {"the sheet", item("N21")},
        {"the sheet, Tab from its last row",
         [](WindowDriver& f) {
             for (int k = 0; k < 12; ++k) {
                 f.press(Qt::Key_Tab);
             }
         }},
        {"the chart over the sheet", item("N6")},
        {"test 2 before its run", item("N9")},
        {"test 2, its run started", key(Qt::Key_Return)},
        {"test 2 during its run", line(0)},
        {"test 2, Tab in the run", key(Qt::Key_Tab)},
        {"F3 from the running test", key(Qt::Key_F3)},
        {"test 2 again", item("N9")},
        {"test 2 after its run",
         [line](WindowDriver& f) {
             f.press(Qt::Key_Return);
             for (int row = 0; row < typingtests::TestView::kRows; ++row) {
                 line(row)(f);
             }
         }},
        {"back to drill 2", item("qwe")},
    };
}

TEST_F(LearnerDesktop, AReaderThatKeepsACopyOfTheStatesStaysRightThroughEveryView) {
    ReaderCopy copy(*form);
    for (const ViewStep& step : viewSteps()) {
        step.act(*driver);
        QApplication::processEvents();
        const std::vector<std::string> differences = copy.differences();
        EXPECT_TRUE(differences.empty()) << step.name << ": " << testing::PrintToString(differences);
    }
    EXPECT_EQ(feedback.messages.size(), 1U) << "the run was finished once";
}

TEST_F(LearnerDesktop, NothingThatIsNotShownTakesTheFocusAnActionOrAKey) {
    for (const ViewStep& step : viewSteps()) {
        step.act(*driver);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << step.name;
        EXPECT_TRUE(accessibility::isShown(focused))
            << step.name << ": the focus on " << focused->objectName().toStdString();
        const std::size_t messages = feedback.messages.size();
        for (QWidget* control : form->client()->findChildren<QWidget*>()) {
            if (accessibility::isShown(control)) {
                continue;
            }
            const std::string name = step.name + std::string(": ") + control->objectName().toStdString();
            EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << name << " is in the tab order";
            QAccessibleActionInterface* actions = accessible(control)->actionInterface();
            if (actions == nullptr) {
                continue;
            }
            EXPECT_TRUE(actions->actionNames().isEmpty())
                << name << " offers " << actions->actionNames().join(QLatin1Char(' ')).toStdString();
            // A reader that still holds an action it was offered before.
            for (const QString& action :
                 {QAccessibleActionInterface::setFocusAction(), QAccessibleActionInterface::pressAction()}) {
                actions->doAction(action);
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), focused)
                    << name << " took the focus by " << action.toStdString();
            }
        }
        EXPECT_EQ(feedback.messages.size(), messages) << step.name << ": a hidden finish control ended a run";
    }
}

TEST_F(LearnerDesktop, WhatComesIntoViewWithoutTheFocusIsSaidOnce) {
    auto* announcer = form->findChild<accessibility::Announcer*>();
    ASSERT_NE(announcer, nullptr);
    std::vector<std::string> said;
    QObject::connect(announcer, &accessibility::Announcer::announced, form.get(),
                     [&said](const QString& title, const QString& text) {
                         said.push_back(
                             (title + QLatin1Char('|') + text.section(QLatin1Char('\n'), 0, 0)).toStdString());
                     });
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> said;
    };
    const Step steps[] = {
        {"a drill: its prompt is the input's, nothing more", [this] { choose("asd"); }, {}},
        {"F2 covers the picture", [this] { press(Qt::Key_F2); }, {"取消图片|我想试试,不用提示!"}},
        {"F2 again changes nothing", [this] { press(Qt::Key_F2); }, {}},
        {"keys say nothing here", [this] { type("asd"); }, {}},
        {"F1 shows the picture again", [this] { press(Qt::Key_F1); }, {"显示图片|"}},
        {"F1 again changes nothing", [this] { press(Qt::Key_F1); }, {}},
        {"the chart", [this] { choose("N6"); }, {"指法姿势|左手小指：` 1 Q A Z"}},
        {"the chart again changes nothing", [this] { choose("N6"); }, {}},
        {"the chart from over a test comes again",
         [this] {
             choose("N8");
             choose("N6");
         },
         {"指法姿势|左手小指：` 1 Q A Z"}},
    };
    for (const Step& step : steps) {
        said.clear();
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(said, step.said) << step.name;
    }
}

TEST_F(LearnerDesktop, TheFingerChartTellsWhichFingerStrikesWhichKeys) {
    choose("N6");
    QAccessibleInterface* picture = accessible(child<QLabel>("Image3"));
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("指法图"));
    EXPECT_FALSE(picture->state().invisible);
    EXPECT_EQ(accessible(form->Panel3())->text(QAccessible::Name), QStringLiteral("指法姿势"));
    const QString told = picture->text(QAccessible::Description);
    for (const char* finger :
         {"左手小指：` 1 Q A Z", "左手无名指：2 W S X", "左手中指：3 E D C", "左手食指：4 5 R T F G V B",
          "右手食指：6 7 Y U H J N M", "右手中指：8 I K ,", "右手无名指：9 O L .", "右手小指：0 - = P [ ] \\ ; ' /"}) {
        EXPECT_TRUE(told.contains(QString::fromUtf8(finger))) << finger << " in " << told.toStdString();
    }
}

TEST_F(LearnerDesktop, LabelsAreNamedByTheirTextAndMessageBoxesKeepQtsOwn) {
    choose("asd");
    QAccessibleInterface* status = accessible(child<QLabel>("Label9"));
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("您正在练习: A S D F J K L ;"));
    EXPECT_EQ(accessible(child<QLabel>("Label1"))->text(QAccessible::Description), QStringLiteral("要按的键"));
    // A message box's text is read by Qt's own label interface, whole.
    auto box = desktop::MessageBox::create(QStringLiteral("第一行") + QChar(13) + QStringLiteral("第二行"));
    bool found = false;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("第一行\n第二行")) {
            found = true;
            EXPECT_EQ(accessible(label)->text(QAccessible::Name), label->text());
            EXPECT_EQ(dynamic_cast<accessibility::LabelAccessible*>(accessible(label)), nullptr);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(LearnerDesktop, F10OpensTheMenuBarInEveryView) {
    QMenuBar* bar = form->menuBar();
    for (const char* view : {"asd", "N21", "N6", "N8"}) {
        choose(view);
        QWidget* before = QApplication::focusWidget();
        press(Qt::Key_F10);
        QApplication::processEvents();
        EXPECT_TRUE(bar->hasFocus()) << view;
        // The keys go into the menus from there; Escape twice goes back.
        press(Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_NE(bar->activeAction(), nullptr) << view;
        EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("文件")) << view;
        press(Qt::Key_Escape);
        press(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), before) << view;
    }
}

TEST_F(LearnerDesktop, AnAltTapOpensTheMenuBarAlsoWhenTheKeysAreReplayed) {
    // A screen reader's bridge, seen for the first time: the menu bar acts
    // on the real tap's shortcut check and release, which the bridge then
    // holds back and posts to the window again as copies.
    QMenuBar* bar = form->menuBar();
    std::optional<HoldingBridge> bridge(std::in_place);
    press(Qt::Key_Alt);
    QApplication::processEvents();
    ASSERT_TRUE(bar->hasFocus()) << "the real tap opens the menu bar";
    bridge->replay();
    EXPECT_TRUE(bar->hasFocus()) << "the replayed copies leave it open";
    bridge.reset();
    // The keys go on into the menus: Right twice and Down open "练习".
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_NE(bar->activeAction(), nullptr);
    EXPECT_EQ(bar->activeAction()->text(), QStringLiteral("练习"));
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(child<drills::DrillInput>("Edit1")->hasFocus());
}

TEST_F(LearnerDesktop, AltKeysActInTheOrderTheyCameAlsoWhileTheBridgeHoldsKeysBack) {
    // Each sequence of keys ends with the menu bar open on "文件" or with
    // the drill input back in the focus, with a screen reader's bridge
    // holding the keys back (until "replay") as without one. Escape and at
    // once Alt: the real Alt came before the copy of the Escape and closed
    // the menu bar instead of opening it.
    QMenuBar* bar = form->menuBar();
    auto* input = child<drills::DrillInput>("Edit1");
    using Replay = std::function<void(std::size_t)>;
    struct Case {
        const char* name;
        std::function<void(WindowDriver&, const Replay&)> keys;
        bool open;
        const char* active = "文件"; // the menu bar's item, when open
    };
    const Case cases[] = {
        {"a lone Alt tap", [](WindowDriver& d, const Replay&) { d.tapAlt(); }, true},
        // Under load the reader lags far behind the keys.
        {"letters, then at once Alt",
         [](WindowDriver& d, const Replay&) {
             d.type("hi");
             d.tapAlt();
         },
         true},
        {"Alt, and Right typed before the copy of the release",
         [](WindowDriver& d, const Replay& replay) {
             d.tapAlt();
             replay(3); // the copies of the shortcut check's presses, not the release
             d.press(Qt::Key_Right);
         },
         true, "教程"},
        {"letters, Alt, and Right before the copy of the Alt's release",
         [](WindowDriver& d, const Replay& replay) {
             d.type("hi");
             d.tapAlt();
             replay(6); // h, i and the Alt's presses; the release is still held
             d.press(Qt::Key_Right);
         },
         true, "教程"},
        {"Alt held with a letter: no tap",
         [this](WindowDriver&, const Replay&) {
             QTest::keyPress(window(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyClick(window(), Qt::Key_H, Qt::AltModifier);
             QTest::keyRelease(window(), Qt::Key_Alt);
         },
         false},
        {"Escape and at once Alt, the menu bar open",
         [](WindowDriver& d, const Replay& replay) {
             d.tapAlt();
             replay(SIZE_MAX);
             d.press(Qt::Key_Escape);
             d.tapAlt();
         },
         true},
        {"Escape and at once Alt, the drill input in the focus",
         [](WindowDriver& d, const Replay& replay) {
             d.tapAlt();
             replay(SIZE_MAX);
             d.press(Qt::Key_Escape);
             replay(SIZE_MAX);
             d.press(Qt::Key_Escape);
             d.tapAlt();
         },
         true},
        {"Alt and at once Escape",
         [](WindowDriver& d, const Replay&) {
             d.tapAlt();
             d.press(Qt::Key_Escape);
         },
         false},
        {"two Alt taps at once",
         [](WindowDriver& d, const Replay&) {
             d.tapAlt();
             d.tapAlt();
         },
         false},
        {"Escape and at once two Alt taps",
         [](WindowDriver& d, const Replay& replay) {
             d.tapAlt();
             replay(SIZE_MAX);
             d.press(Qt::Key_Escape);
             d.tapAlt();
             d.tapAlt();
         },
         false},
    };
    for (const Case& c : cases) {
        for (const bool withBridge : {true, false}) {
            const std::string name = std::string(c.name) + (withBridge ? ", keys held back" : ", no bridge");
            std::optional<HoldingBridge> bridge;
            if (withBridge) {
                bridge.emplace();
            }
            const Replay replay = [&bridge](std::size_t count) {
                QApplication::processEvents();
                if (bridge) {
                    bridge->replay(count);
                }
            };
            // A key first, so that the program has seen whether the keys are
            // held back, as it has after the learner's first keystroke.
            press(Qt::Key_Shift);
            replay(SIZE_MAX);
            c.keys(*driver, replay);
            replay(SIZE_MAX);
            if (c.open) {
                EXPECT_TRUE(bar->hasFocus()) << name;
                EXPECT_TRUE(bar->activeAction() != nullptr &&
                            bar->activeAction()->text() == QString::fromUtf8(c.active))
                    << name;
            } else {
                EXPECT_TRUE(input->hasFocus()) << name;
            }
            // Back to the drill input for the next sequence.
            for (int i = 0; i < 3 && !input->hasFocus(); ++i) {
                press(Qt::Key_Escape);
                replay(SIZE_MAX);
            }
            ASSERT_TRUE(input->hasFocus()) << name;
        }
    }
}

TEST_F(LearnerDesktop, AClickInTheWindowEndsTheMenuBarsKeyboardMode) {
    // 文件 opened with the mouse and closed with one Escape leaves the menu
    // bar holding the keys; a click elsewhere in the window gives them back.
    QMenuBar* bar = form->menuBar();
    auto* input = child<drills::DrillInput>("Edit1");
    const QPoint picture = child("Image1")->mapTo(form.get(), child("Image1")->rect().center());
    struct Case {
        const char* name;
        std::function<void()> open;
        bool clickPicture;
        bool keysToTheDrill;
    };
    const auto clickFile = [&] {
        const QRect title = bar->actionGeometry(bar->actions().at(0));
        driver->click(bar->mapTo(form.get(), title.center()));
        QApplication::processEvents();
    };
    const Case cases[] = {
        {"文件 clicked, one Escape, a click on the picture", clickFile, true, true},
        {"Alt, Down, one Escape, a click on the picture", [&] { driver->tapAlt(), press(Qt::Key_Down); }, true, true},
        {"Alt, Down, one Escape and no click: the menu bar keeps the keys",
         [&] { driver->tapAlt(), press(Qt::Key_Down); }, false, false},
    };
    for (const Case& c : cases) {
        choose("asd");
        ASSERT_TRUE(input->hasFocus()) << c.name;
        c.open();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << c.name << ": 文件 is open";
        press(Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << c.name;
        ASSERT_TRUE(bar->hasFocus()) << c.name << ": the menu bar holds the keys after one Escape";
        if (c.clickPicture) {
            driver->click(picture);
            QApplication::processEvents();
        }
        type('a');
        EXPECT_EQ(child<QLabel>("Label1")->text() == QStringLiteral("S"), c.keysToTheDrill) << c.name;
        EXPECT_EQ(input->hasFocus(), c.keysToTheDrill) << c.name;
        for (int i = 0; i < 3 && !input->hasFocus(); ++i) {
            press(Qt::Key_Escape);
        }
    }
}

TEST(ReplayedAltFilter, DropsOnlyCopiesOfAltPostedToAWindow) {
    QWindow window;
    QWidget widget;
    struct Case {
        const char* name;
        QObject* receiver;
        QEvent::Type type;
        Qt::Key key;
        bool dropped;
    };
    const Case cases[] = {
        {"replayed Alt press to the window", &window, QEvent::KeyPress, Qt::Key_Alt, true},
        {"replayed Alt release to the window", &window, QEvent::KeyRelease, Qt::Key_Alt, true},
        {"replayed Meta press to the window", &window, QEvent::KeyPress, Qt::Key_Meta, true},
        {"replayed letter", &window, QEvent::KeyPress, Qt::Key_A, false},
        {"Alt sent to a widget", &widget, QEvent::KeyPress, Qt::Key_Alt, false},
    };
    for (const Case& c : cases) {
        QKeyEvent event(c.type, c.key, Qt::AltModifier);
        EXPECT_EQ(accessibility::ReplayedAltFilter::isReplayedAlt(*c.receiver, event), c.dropped) << c.name;
    }
}
