#include "app/TForm1.h"

#include "accessibility/Announcer.h"
#include "accessibility/CheckedState.h"
#include "accessibility/CoverableInterfaces.h"
#include "accessibility/CoverageTracker.h"
#include "accessibility/ReplayedAltFilter.h"
#include "app/ApplicationSetup.h"
#include "app/BuildSettings.h"
#include "app/GuideTexts.h"
#include "app/PostureChart.h"
#include "assets/WindowIcon.h"
#include "desktop/ClientTitleBar.h"
#include "desktop/DisplayFlush.h"
#include "desktop/Feedback.h"
#include "desktop/IdleFrameSync.h"
#include "desktop/InWindowBox.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "drills/core/DrillCatalogue.h"
#include "freepractice/FreePracticeSheet.h"
#include "look/BevelPanel.h"
#include "look/CaptionText.h"
#include "look/ClassicPalette.h"
#include "look/Fonts.h"
#include "look/PlacedLabel.h"
#include "pictures/PictureLoader.h"
#include "pictures/TableImage.h"
#include "typingtests/TestView.h"
#include "typingtests/core/TestCatalogue.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <span>
#include <utility>

namespace app {

namespace {

using namespace look::classic;

// Each menu item's own click handler, so that the handler an item runs is
// the one named after it; in menu order.
using ClickHandler = void (TForm1::*)();
constexpr std::array<ClickHandler, drills::kDrillCount> kDrillHandlers{
    &TForm1::asdClick,  &TForm1::qweClick, &TForm1::zxcClick, &TForm1::tygClick,
    &TForm1::N123Click, &TForm1::N15Click, &TForm1::N16Click, &TForm1::N17Click,
};
constexpr std::array<ClickHandler, TForm1::kTestItems> kTestHandlers{
    &TForm1::N8Click,  &TForm1::N9Click,  &TForm1::N10Click, &TForm1::N11Click,
    &TForm1::N12Click, &TForm1::N13Click, &TForm1::N14Click, &TForm1::N19Click,
};

} // namespace

TForm1::TForm1(desktop::Feedback& feedback, QWidget* parent, Showing showing)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint),
      feedback_(feedback) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("键韵V3.0"));
    // Before any control exists: Qt keeps the first interface it made for
    // a control.
    accessibility::installCoverableInterfaces();
    // Where the compositor draws no title bar, the window's own (Qt's would
    // offer to maximise a window of fixed size).
    if (desktop::ClientTitleBar::wantedBeforeShow()) {
        new desktop::ClientTitleBar(*this);
    } else {
        desktop::ClientTitleBar::replaceQtDecoration(*this);
    }
    // The first frame's pictures decode on a thread while the frame is
    // shown and the client built.
    pictures::PictureLoader pictures;
    if (showing == Showing::FrameFirst) {
        showFrame(); // the menu bar built, the window placed and shown
        buildLayout(pictures);
    } else {
        buildLayout(pictures);
        buildMenu();
        placeWindow();
    }
    // What is covered, told to a screen reader and kept out of reach; what
    // comes into view without the focus, said.
    coverage_ = new accessibility::CoverageTracker(client_);
    // An Alt tap opens the menu bar also while a screen reader replays keys.
    altFilter_ = new accessibility::ReplayedAltFilter(this);
    // A key's frame goes out without waiting for the X server to answer.
    new desktop::IdleFrameSync(this);
    connectHandlers();
}

TForm1::~TForm1() {
    // Before the controls go: their hiding is no change of view.
    delete coverage_;
}

void TForm1::showFrame() {
    buildMenu();
    // A stand-in of the client area's size, replaced by the client itself.
    auto* standIn = new QWidget(this);
    standIn->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(standIn);
    placeWindow();
    // Qt sets up its accessibility bridge when the first widget is shown (a
    // call on the session bus; where none is set, libdbus first tries to
    // start one), and the children shown with a window are shown before the
    // window's map request is made. So the window is mapped alone, and its
    // menu bar and stand-in are shown after it.
    menuBar()->hide();
    standIn->hide();
    show();
    // The map request leaves now, not when the event loop next runs, after
    // the contents are built.
    desktop::flushDisplay();
    menuBar()->show();
    standIn->show();
}

void TForm1::buildLayout(pictures::PictureLoader& pictures) {
    setFont(look::sansFont(11));

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setFixedSize(kClientWidth, kClientHeight);
    client_->setAutoFillBackground(true);
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, kPurple);
    client_->setPalette(pal);
    setCentralWidget(client_);
    // Says what comes into view without the focus (never seen itself).
    announcer_ = new accessibility::Announcer(client_);

    // The window's own labels lie at the bottom, under every panel.
    const QString contact = QString::fromUtf8(kWebAddress) + QStringLiteral("   ") + QString::fromUtf8(kEmail);
    label12_ = look::placeLabel(client_, "Label12", contact, {16, 292}, look::songFont(16), kWhite, {328, 16});
    zuozhe_ = look::placeLabel(client_, "zuozhe", QStringLiteral("程序设计:"), {382, 292}, look::songFont(16), kWhite,
                               {72, 16});
    image2_ = new QLabel(client_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(464, 280, 103, 36);
    image2_->setToolTip(QStringLiteral("谢谢使用键韵V3.0,请多多支持中国的软件事业!"));

    drillView_ = new drills::DrillView(client_, *this, feedback_);
    const bool frameShown = isVisible();
    if (frameShown) {
        // The window's frame is up: the views behind hidden panels are built
        // once its first frame has been painted (or when first asked for).
        client_->installEventFilter(this);
    } else {
        buildHiddenViews();
    }
    pictures::FirstFramePictures decoded = pictures.takeFirstFrame();
    QIcon icon(QPixmap::fromImage(pictures::imageFromTable(assets::kWindowIconColours, assets::kWindowIconRows)));
    for (const QImage& image : std::as_const(decoded.icons)) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    setWindowIcon(icon);
    loadPictures(std::move(decoded.keyboard), std::move(decoded.credits));
    // Built into a window already shown: the client and every control in it
    // that is not hidden on purpose show now, before the first frame.
    if (frameShown) {
        client_->show();
    }
    drillView_->focusInput();
}

void TForm1::buildHiddenViews() {
    if (hiddenViewsBuilt()) {
        return;
    }
    sheet_ = new freepractice::FreePracticeSheet(client_, *this);
    chart_ = new PostureChart(client_);
    testView_ = new typingtests::TestView(client_, *this, feedback_);
    // The chart is not in the first frame: it is decoded when first shown.
    chart_->setPictureSource([] { return pictures::PictureLoader::load(QStringLiteral("posture")); });
    Panel1()->raise();
    sheet_->Panel2()->raise();
    chart_->Panel3()->raise();
    testView_->Panel4()->raise();
    if (coverage_ != nullptr) {
        coverage_->refresh(); // the new controls, as a reader first reads them
    }
}

void TForm1::loadPictures(QImage keyboard, QImage credits) {
    drillView_->setKeyboardPicture(keyboard);
    image2_->setPixmap(QPixmap::fromImage(std::move(credits)));
}

void TForm1::placeWindow() {
    // Fixed size: the client area plus the menu bar (and the window's own
    // title bar, where it has one), so the window can be neither resized nor
    // maximised; centred on the screen.
    // The menu bar's height comes from the window's layout (its own size hint
    // can be a pixel short of what the layout gives it).
    const int menuHeight = menuBar()->heightForWidth(kClientWidth);
    const QMargins margins = contentsMargins();
    setFixedSize(kClientWidth + margins.left() + margins.right(),
                 kClientHeight + std::max(menuHeight, menuBar()->sizeHint().height()) + margins.top() +
                     margins.bottom());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // A screen whose output has no mode (after a resize of the frame
        // buffer, say) has no available area: then the whole screen, and
        // never a place off it.
        QRect area = screen->availableGeometry();
        if (area.isEmpty()) {
            area = screen->geometry();
        }
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(area.center());
        move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
    }
}

QAction* TForm1::addItem(QMenu* menu, const char* name, const QString& caption, bool checkable) {
    QAction* action = menu->addAction(look::literalCaption(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setFont(look::songFont(12));

    QMenu* n1 = bar->addMenu(QStringLiteral("文件"));
    n1->setObjectName(QStringLiteral("N1"));
    n4_ = addItem(n1, "N4", QStringLiteral("退出"), false);

    QMenu* n5 = bar->addMenu(QStringLiteral("教程"));
    n5->setObjectName(QStringLiteral("N5"));
    n6_ = addItem(n5, "N6", QStringLiteral("指法姿势"), false);

    QMenu* n2 = bar->addMenu(QStringLiteral("练习"));
    n2->setObjectName(QStringLiteral("N2"));
    for (int d = 0; d < drills::kDrillCount; ++d) {
        const drills::Drill& drill = drills::kDrills[static_cast<std::size_t>(d)];
        practiceItems_[static_cast<std::size_t>(d)] =
            addItem(n2, drill.menuItem, QString::fromUtf8(drill.caption), true);
    }
    n2->addSeparator()->setObjectName(QStringLiteral("N20"));
    practiceItems_[8] = addItem(n2, "N21", QStringLiteral("自由练习"), true);

    QMenu* n18 = bar->addMenu(QStringLiteral("测试"));
    n18->setObjectName(QStringLiteral("N18"));
    for (int t = 0; t < kTestItems; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const typingtests::TestItem& item = typingtests::kTestItems[i];
        testItems_[i] = addItem(n18, item.menuItem, QString::fromUtf8(item.caption), true);
    }

    QMenu* n3 = bar->addMenu(QStringLiteral("关于"));
    n3->setObjectName(QStringLiteral("N3"));
    n7_ = addItem(n3, "N7", QStringLiteral("使用帮助"), false);
    n22_ = addItem(n3, "N22", QStringLiteral("软件作者"), false);

    for (QMenu* menu : {n1, n5, n2, n18, n3}) {
        menu->setFont(look::songFont(12));
    }
}

void TForm1::connectHandlers() {
    connect(n4_, &QAction::triggered, this, [this] { N4Click(); });
    connect(n6_, &QAction::triggered, this, [this] { N6Click(); });
    connect(n7_, &QAction::triggered, this, [this] { N7Click(); });
    connect(n22_, &QAction::triggered, this, [this] { N22Click(); });
    for (std::size_t d = 0; d < kDrillHandlers.size(); ++d) {
        connect(practiceItems_[d], &QAction::triggered, this, kDrillHandlers[d]);
    }
    connect(practiceItems_[8], &QAction::triggered, this, [this] { sheet()->N21Click(); });
    for (std::size_t t = 0; t < kTestHandlers.size(); ++t) {
        connect(testItems_[t], &QAction::triggered, this, kTestHandlers[t]);
    }
    // Ctrl+Q and Ctrl+W quit, as in every desktop program; the 退出 item's
    // caption shows no shortcut, so the keys are the window's own.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { N4Click(); });
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Key preview: a filter on the window sees each key once, before the
    // focused control, and while no menu or modal box is up.
    if (!keyPreviewInstalled_ && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        keyPreviewInstalled_ = true;
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Paint) {
        // The first frame is being painted; once it has been flushed, when
        // the event loop next runs, the hidden views are built, the keyboard
        // picture is kept compact and the memory start-up freed goes back.
        client_->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TForm1::buildHiddenViews, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            this,
            [this] {
                drillView_->Image1()->compactPicture();
                returnFreedMemory();
            },
            Qt::QueuedConnection);
    }
    // A box inside the window is modal: the keys are its own.
    if (watched == windowHandle() && event->type() == QEvent::KeyPress && !desktop::InWindowBox::inWindowBoxUp()) {
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == windowHandle() && event->type() == QEvent::MouseButtonPress) {
        leaveMenuBarOnClick(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::leaveMenuBarOnClick(QPoint at) {
    // After one Escape closes a menu, Qt keeps the menu bar in keyboard
    // mode (it holds the focus) until a second Escape, and a click into the
    // window does not end it: the next key would be swallowed. A click
    // anywhere but on the menu bar ends it, as on the classic desktop, and
    // the focus goes back to the control that had it.
    QMenuBar* bar = menuBar();
    if (!bar->hasFocus() || bar->geometry().contains(at)) {
        return;
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
}

void TForm1::FormKeyDown(int key) {
    const bool covered = Panel1()->isVisibleTo(client_);
    if (key == Qt::Key_F1) {
        drillView_->setCoverVisible(false);
        if (covered) {
            announcer_->announce(QStringLiteral("显示图片"));
        }
    }
    if (key == Qt::Key_F2) {
        drillView_->setCoverVisible(true);
        if (!covered) {
            announcer_->announce(QStringLiteral("取消图片"), QStringLiteral("我想试试,不用提示!"));
        }
    }
    if (key == Qt::Key_F3) {
        leaveTestView();
    }
    if (key == Qt::Key_F10) {
        // F10 opens the menu bar, as an Alt tap does (and as on the classic
        // desktop and in GTK programs); once the key itself is handled.
        QMetaObject::invokeMethod(
            this, [this] { altFilter_->tapMenuBar(this); }, Qt::QueuedConnection);
    }
}

void TForm1::N4Click() {
    close();
}

void TForm1::N6Click() {
    const bool shown = Panel3()->isVisibleTo(client_) && !Panel4()->isVisibleTo(client_);
    bringToFront(Panel3());
    if (!shown) {
        // The chart takes no focus: a reader hears it as it comes.
        announcer_->announce(chart()->title(), chart()->fingerAssignment());
    }
}

void TForm1::N7Click() {
    feedback_.beep();
    feedback_.message(helpText());
}

void TForm1::asdClick() {
    drillView_->SelectDrill(0);
}
void TForm1::qweClick() {
    drillView_->SelectDrill(1);
}
void TForm1::zxcClick() {
    drillView_->SelectDrill(2);
}
void TForm1::tygClick() {
    drillView_->SelectDrill(3);
}
void TForm1::N123Click() {
    drillView_->SelectDrill(4);
}
void TForm1::N15Click() {
    drillView_->SelectDrill(5);
}
void TForm1::N16Click() {
    drillView_->SelectDrill(6);
}
void TForm1::N17Click() {
    drillView_->SelectDrill(7);
}

void TForm1::N8Click() {
    testView()->SelectTest(0);
}
void TForm1::N9Click() {
    testView()->SelectTest(1);
}
void TForm1::N10Click() {
    testView()->SelectTest(2);
}
void TForm1::N11Click() {
    testView()->SelectTest(3);
}
void TForm1::N12Click() {
    testView()->SelectTest(4);
}
void TForm1::N13Click() {
    testView()->SelectTest(5);
}
void TForm1::N14Click() {
    testView()->SelectTest(6);
}
void TForm1::N19Click() {
    testView()->SelectTest(7);
}

void TForm1::N22Click() {
    feedback_.beep();
    feedback_.message(aboutText());
}

void TForm1::bringToFront(QWidget* panel) {
    // The panels, bottom to top; the drill view has none of its own (it is
    // the window itself, and its cover keeps its state). Hiding goes
    // upwards from the panel, then the panel itself is shown.
    if (panel == nullptr && !hiddenViewsBuilt()) {
        return; // no view is built above the drills yet
    }
    const std::array<QWidget*, 4> panels{nullptr, Panel2(), Panel3(), Panel4()};
    const auto front = std::find(panels.begin(), panels.end(), panel);
    if (front == panels.end()) {
        return;
    }
    for (auto above = front + 1; above != panels.end(); ++above) {
        (*above)->hide();
    }
    if (panel != nullptr) {
        panel->show();
    }
    // The focus in a panel that went with it goes to the drill input, which
    // takes the keys beneath every view (Qt would pass it on in the tab
    // order, which holds only what is shown).
    const QWidget* focused = focusWidget();
    if (focused == nullptr || !focused->isVisible()) {
        drillView_->focusInput();
    }
}

void TForm1::checkMenuItem(const char* name) {
    const QString wanted = QString::fromLatin1(name);
    // The item's own group only: checking one item clears the others of its
    // group and leaves the other group as it is.
    const auto checkIn = [&wanted](std::span<QAction* const> group) {
        const bool inGroup = std::any_of(group.begin(), group.end(),
                                         [&wanted](const QAction* item) { return item->objectName() == wanted; });
        if (inGroup) {
            for (QAction* item : group) {
                const bool checked = item->objectName() == wanted;
                // The menu has already set the chosen item's mark when it
                // runs its handler, without telling a reader: told always.
                if (item->isChecked() != checked || checked) {
                    item->setChecked(checked);
                    accessibility::tellCheckedChanged(item);
                }
            }
        }
        return inGroup;
    };
    if (!checkIn(practiceItems_)) {
        checkIn(testItems_);
    }
}

void TForm1::leaveTestView() {
    if (hiddenViewsBuilt()) {
        testView_->Panel4()->hide();
    }
    drillView_->focusInput();
}

typingtests::TestView* TForm1::testView() {
    buildHiddenViews();
    return testView_;
}
freepractice::FreePracticeSheet* TForm1::sheet() {
    buildHiddenViews();
    return sheet_;
}
PostureChart* TForm1::chart() {
    buildHiddenViews();
    return chart_;
}

QWidget* TForm1::Panel1() const {
    return drillView_->Panel1();
}
QWidget* TForm1::Panel2() {
    return sheet()->Panel2();
}
QWidget* TForm1::Panel3() {
    return chart()->Panel3();
}
QWidget* TForm1::Panel4() {
    return testView()->Panel4();
}

QAction* TForm1::menuAction(const QString& name) const {
    return findChild<QAction*>(name);
}

} // namespace app
