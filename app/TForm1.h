// TForm1: the main window "键韵V3.0" and everything in it for the whole run.
//
// It lays out the client area (592 x 321, purple) with the drill view at the
// bottom and four panels over it in a fixed stacking order (cover < free
// practice sheet < posture chart < test view), builds the menu bar, and sees
// every key before the focused control does (F1, F2, F3). The views own
// their widgets and handlers; the window is the one ViewHost of them all: it
// keeps the stacking rule (bringToFront) and the two check-mark groups of the
// menu.
//
// At start-up the frame is shown first (Showing::FrameFirst): the window,
// sized for its menu bar over the client area, is placed and mapped, so the
// desktop can frame and place it, while the menu bar is shown and the
// contents are built into it; its first frame is painted, whole, once they
// are. The views whose panels start hidden (the sheet, the chart, the test
// view) are not in that frame: they are built after it, or as soon as
// something asks for one.
#pragma once

#include "typingtests/core/TestPassages.h"
#include "viewhost/ViewHost.h"

#include <QMainWindow>

#include <array>

class QAction;
class QImage;
class QLabel;
class QMenu;

namespace accessibility {
class Announcer;
class CoverageTracker;
class ReplayedAltFilter;
} // namespace accessibility
namespace desktop {
class Feedback;
}
namespace drills {
class DrillView;
}
namespace typingtests {
class TestView;
}
namespace freepractice {
class FreePracticeSheet;
}
namespace pictures {
class PictureLoader;
}

namespace app {

class PostureChart;

class TForm1 final : public QMainWindow, public viewhost::ViewHost {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 592;
    static constexpr int kClientHeight = 321;
    static constexpr int kPracticeItems = 9;                   // eight drills and free practice
    static constexpr int kTestItems = typingtests::kTestCount; // one menu item per passage

    // When the window is shown: by the caller once it is built, or (the
    // program's start-up) its frame first, then its contents built into it
    // before the first frame is painted.
    enum class Showing { WhenAsked, FrameFirst };

    explicit TForm1(desktop::Feedback& feedback, QWidget* parent = nullptr, Showing showing = Showing::WhenAsked);
    ~TForm1() override;

    // The window's key-down handler, run before the focused control sees the
    // key; it never consumes the key. F10 opens the menu bar.
    void FormKeyDown(int key);
    // Every name is listed with its control or menu item in docs/names.md.
    void N4Click();  // 文件 → 退出: closes the window
    void N6Click();  // 教程 → 指法姿势: shows the finger chart
    void N7Click();  // 关于 → 使用帮助: the help text
    void N22Click(); // 关于 → 软件作者: the about text
    // The practice menu's drill items: each chooses its drill.
    void asdClick();
    void qweClick();
    void zxcClick();
    void tygClick();
    void N123Click();
    void N15Click();
    void N16Click();
    void N17Click();
    // The test menu's items: each chooses its test.
    void N8Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void N12Click();
    void N13Click();
    void N14Click();
    void N19Click();

    // ViewHost
    void bringToFront(QWidget* panel) override;
    void checkMenuItem(const char* name) override;
    void leaveTestView() override;

    QWidget* client() const { return client_; }
    drills::DrillView* drillView() const { return drillView_; }
    // The views behind hidden panels; asking for one builds them if the
    // window has not yet done so after its first frame.
    typingtests::TestView* testView();
    freepractice::FreePracticeSheet* sheet();
    PostureChart* chart();
    QWidget* Panel1() const;
    QWidget* Panel2();
    QWidget* Panel3();
    QWidget* Panel4();
    // The menu action with this object name (N4, asd, N8, ...), or null.
    QAction* menuAction(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFrame();
    void buildLayout(pictures::PictureLoader& pictures);
    void buildMenu();
    void connectHandlers();
    void loadPictures(QImage keyboard, QImage credits);
    void buildHiddenViews();
    bool hiddenViewsBuilt() const { return testView_ != nullptr; }
    void placeWindow();
    void leaveMenuBarOnClick(QPoint at);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, bool checkable);

    desktop::Feedback& feedback_;
    QWidget* client_ = nullptr;
    drills::DrillView* drillView_ = nullptr;
    freepractice::FreePracticeSheet* sheet_ = nullptr;
    PostureChart* chart_ = nullptr;
    typingtests::TestView* testView_ = nullptr;
    QLabel* label12_ = nullptr;
    QLabel* zuozhe_ = nullptr;
    QLabel* image2_ = nullptr;
    accessibility::CoverageTracker* coverage_ = nullptr;
    accessibility::ReplayedAltFilter* altFilter_ = nullptr;
    accessibility::Announcer* announcer_ = nullptr;
    bool keyPreviewInstalled_ = false;

    QAction* n4_ = nullptr;
    QAction* n6_ = nullptr;
    QAction* n7_ = nullptr;
    QAction* n22_ = nullptr;
    std::array<QAction*, kPracticeItems> practiceItems_{};
    std::array<QAction*, kTestItems> testItems_{};
};

} // namespace app
