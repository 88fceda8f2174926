// The stacking of the views in the real window: bringing a layer to the
// front shows its panel and hides the panels above it, the cover keeping
// its state; checking a menu item clears the rest of its own group only;
// leaving the test view hides just that view and gives the drill input the
// focus. At start-up the window shows its frame first and builds the views
// behind hidden panels after its first frame: the same window either way,
// and a choice made before they are built finds them.
#include "support/FormFixture.h"
#include "support/RecordingFeedback.h"

#include "app/TForm1.h"
#include "viewhost/ViewHost.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The views from the bottom up: the drills (on the window itself), the
// sheet (Panel2), the chart (Panel3) and the test view (Panel4).
enum class Layer { Drills, Sheet, Chart, TestView };

// Visibility of Panel1 (cover), Panel2 (sheet), Panel3 (chart) and Panel4
// (test view), as "+" and "-" in that order.
class Views : public FormFixture {
protected:
    std::array<QWidget*, 4> panels() const { return {form->Panel1(), form->Panel2(), form->Panel3(), form->Panel4()}; }
    void setPanels(const std::string& shown) {
        for (std::size_t i = 0; i < 4; ++i) {
            panels()[i]->setVisible(shown[i] == '+');
        }
    }
    std::string panelState() const {
        std::string state;
        for (const QWidget* panel : panels()) {
            state += panel->isVisible() ? '+' : '-';
        }
        return state;
    }
    // The panel a view hands the window to bring to the front.
    QWidget* panelOf(Layer layer) const {
        const std::array<QWidget*, 4> own{nullptr, form->Panel2(), form->Panel3(), form->Panel4()};
        return own[static_cast<std::size_t>(layer)];
    }
};

struct StackCase {
    const char* name;
    const char* before;
    Layer layer;
    const char* after;
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class Stacking : public Views, public testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, ShowsTheLayerAndHidesThePanelsAboveIt) {
    const StackCase& c = GetParam();
    setPanels(c.before);
    form->bringToFront(panelOf(c.layer));
    EXPECT_EQ(panelState(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Layers, Stacking,
                         testing::Values(StackCase{"DrillsHideSheetChartAndTestView", "-+++", Layer::Drills, "----"},
                                         StackCase{"DrillsKeepTheCoverShown", "++++", Layer::Drills, "+---"},
                                         StackCase{"DrillsInFrontAlready", "+---", Layer::Drills, "+---"},
                                         StackCase{"SheetHidesChartAndTestView", "--++", Layer::Sheet, "-+--"},
                                         StackCase{"SheetKeepsTheCover", "+---", Layer::Sheet, "++--"},
                                         StackCase{"ChartHidesOnlyTheTestView", "++-+", Layer::Chart, "+++-"},
                                         StackCase{"ChartOverTheDrills", "----", Layer::Chart, "--+-"},
                                         StackCase{"TestViewOnlyShowsItself", "+-+-", Layer::TestView, "+-++"},
                                         StackCase{"TestViewInFrontAlready", "---+", Layer::TestView, "---+"}),
                         [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// Whatever was shown before, the user then sees the layer brought to the
// front: its panel is the highest visible one (for the drills, the cover or
// nothing, as the cover was).
TEST_F(Views, TheLayerBroughtToTheFrontIsTheOneSeenFromEveryStart) {
    const Layer layers[] = {Layer::Drills, Layer::Sheet, Layer::Chart, Layer::TestView};
    for (int start = 0; start < 16; ++start) {
        std::string before;
        for (int bit = 0; bit < 4; ++bit) {
            before += (start >> bit) & 1 ? '+' : '-';
        }
        for (const Layer layer : layers) {
            setPanels(before);
            form->bringToFront(panelOf(layer));
            const std::string after = panelState();
            const auto top = after.find_last_of('+');
            const auto own = static_cast<std::size_t>(layer);
            if (layer == Layer::Drills) {
                EXPECT_EQ(after, before.substr(0, 1) + "---") << before;
            } else {
                EXPECT_EQ(top, own) << before << " to layer " << own;
            }
            EXPECT_EQ(after.substr(0, own), before.substr(0, own)) << "the panels below change: " << before;
        }
    }
}

struct CheckCase {
    const char* name;
    std::vector<const char*> chosen;
    QStringList checked;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class Checking : public Views, public testing::WithParamInterface<CheckCase> {};

TEST_P(Checking, ChecksOneItemOfEachGroupAtMost) {
    for (const char* name : GetParam().chosen) {
        form->checkMenuItem(name);
    }
    QStringList checked;
    for (const QAction* action : form->findChildren<QAction*>()) {
        if (action->isChecked()) {
            checked << action->objectName();
        }
    }
    checked.sort();
    QStringList expected = GetParam().checked;
    expected.sort();
    EXPECT_EQ(checked, expected);
}

INSTANTIATE_TEST_SUITE_P(Groups, Checking,
                         testing::Values(CheckCase{"OneDrill", {"asd"}, {"asd"}},
                                         CheckCase{"DrillThenDrill", {"asd", "N17"}, {"N17"}},
                                         CheckCase{"DrillThenFreePractice", {"qwe", "N21"}, {"N21"}},
                                         CheckCase{"FreePracticeThenDrill", {"N21", "tyg"}, {"tyg"}},
                                         CheckCase{"TestThenTest", {"N8", "N19"}, {"N19"}},
                                         CheckCase{"GroupsDoNotTouch", {"N8", "asd", "N21", "N13"}, {"N13", "N21"}}),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(Views, LeavingTheTestViewHidesOnlyItAndFocusesTheDrillInput) {
    setPanels("++++");
    form->leaveTestView();
    EXPECT_EQ(panelState(), "+++-");
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
}

// The panels' visibility, "+" and "-" from Panel1 up, read without asking
// the window for a view it has not built.
std::string builtPanelState(const app::TForm1& form) {
    std::string state;
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4"}) {
        const auto* panel = form.findChild<QWidget*>(QString::fromLatin1(name));
        state += panel == nullptr ? '?' : panel->isVisible() ? '+' : '-';
    }
    return state;
}

// Sees the client area's first paint (no event has been handled before the
// filter is installed, so no paint either).
class PaintSeen final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

class FrameFirst : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<app::TForm1>(feedback, nullptr, app::TForm1::Showing::FrameFirst);
        form->client()->installEventFilter(&paintSeen);
    }
    void TearDown() override {
        form.reset();
        QApplication::processEvents();
    }
    bool waitForHiddenViews() const {
        return QTest::qWaitFor([this] { return form->findChild<QWidget*>(QStringLiteral("Panel4")) != nullptr; });
    }
    // Until the first frame is painted and the build it queues has run.
    bool waitForTheFirstFrame() {
        if (!QTest::qWaitFor([this] { return paintSeen.painted; })) {
            return false;
        }
        QApplication::processEvents();
        return true;
    }

    PaintSeen paintSeen;
    RecordingFeedback feedback;
    std::unique_ptr<app::TForm1> form;
};

TEST_F(FrameFirst, BuildsTheHiddenViewsAfterTheFirstFrameAsTheyAreOtherwise) {
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(builtPanelState(*form), "-???") << "the sheet, the chart and the test view are not in the first frame";
    ASSERT_TRUE(waitForTheFirstFrame());
    ASSERT_TRUE(waitForHiddenViews());
    EXPECT_EQ(builtPanelState(*form), "----");
    // The menu bar, shown after the window was mapped, lies in the window
    // over the client area, as in a window shown whole.
    ASSERT_TRUE(form->menuBar()->isVisible());
    EXPECT_FALSE(form->menuBar()->isNativeMenuBar());
    const QRect bar = form->menuBar()->geometry();
    EXPECT_EQ(bar.topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar.width(), app::TForm1::kClientWidth);
    EXPECT_EQ(form->client()->geometry(),
              QRect(0, bar.height(), app::TForm1::kClientWidth, app::TForm1::kClientHeight));
    EXPECT_EQ(form->height(), bar.height() + app::TForm1::kClientHeight);

    app::TForm1 built(feedback);
    const auto stack = [](app::TForm1& window) {
        QStringList order;
        for (const QObject* child : window.client()->children()) {
            if (child->isWidgetType() && !child->objectName().isEmpty()) {
                order << child->objectName();
            }
        }
        return order;
    };
    EXPECT_EQ(stack(*form), stack(built));
    for (const char* name : {"Panel2", "Panel3", "Panel4", "Memo1", "Edit3", "Timer1"}) {
        const auto* late = form->findChild<QObject*>(QString::fromLatin1(name));
        const auto* early = built.findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(late, nullptr) << name;
        ASSERT_NE(early, nullptr) << name;
        if (late->isWidgetType()) {
            EXPECT_EQ(static_cast<const QWidget*>(late)->geometry(), static_cast<const QWidget*>(early)->geometry())
                << name;
        }
    }
    ASSERT_NE(form->focusWidget(), nullptr);
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("Edit1"));
}

struct EarlyChoice {
    const char* name;
    const char* item;   // chosen before the first frame
    const char* panels; // at once; once the first frame is painted, '?' is '-'
};

void PrintTo(const EarlyChoice& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceBeforeTheFirstFrame : public FrameFirst, public testing::WithParamInterface<EarlyChoice> {};

TEST_P(ChoiceBeforeTheFirstFrame, FindsItsViewBuiltOnceAndInFront) {
    const EarlyChoice& c = GetParam();
    QAction* item = form->menuAction(QString::fromLatin1(c.item));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(builtPanelState(*form), c.panels);
    ASSERT_TRUE(waitForTheFirstFrame());
    std::string after = c.panels;
    std::replace(after.begin(), after.end(), '?', '-');
    EXPECT_EQ(builtPanelState(*form), after) << "the views built after the first frame again";
    EXPECT_EQ(form->findChildren<QWidget*>(QStringLiteral("Panel4")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, ChoiceBeforeTheFirstFrame,
                         testing::Values(EarlyChoice{"Test", "N8", "---+"}, EarlyChoice{"Sheet", "N21", "-+--"},
                                         EarlyChoice{"Chart", "N6", "--+-"}, EarlyChoice{"Drill", "N16", "-???"}),
                         [](const testing::TestParamInfo<EarlyChoice>& info) { return std::string(info.param.name); });

TEST_F(FrameFirst, LeavingTheTestViewBeforeItIsBuiltBuildsNothing) {
    form->FormKeyDown(Qt::Key_F3);
    EXPECT_EQ(builtPanelState(*form), "-???");
    ASSERT_NE(form->focusWidget(), nullptr);
    EXPECT_EQ(form->focusWidget()->objectName(), QStringLiteral("Edit1"));
}

} // namespace
