// The desktop's widgets: the window's own title bar where a compositor
// draws none, and the message box (its title, button, margins, key guard,
// and the box drawn inside the window).
#include "desktop/ClientTitleBar.h"
#include "desktop/InWindowBox.h"
#include "desktop/KeyGuard.h"
#include "desktop/MessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A text of the help's shape: several lines, the first the longest.
const QString kLongText = QStringLiteral("本程序是一个专门训练键盘指法的学习程序，适合刚学电脑打字的朋友使用。") +
                          QChar(13) + QStringLiteral("一、分组练习，循序渐进。") + QChar(13) +
                          QStringLiteral("二、自由练习。") + QChar(13) + QStringLiteral("三、测试速度。");

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

} // namespace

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

TEST(MessageBox, HasNoIconTheTitleAndOneButtonForEnterAndEscape) {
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
    auto box = desktop::MessageBox::create(kLongText);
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
    ASSERT_TRUE(showActive(host));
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
    QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
    QTest::keyClick(target, key);
}

// Once its first moments are over, the box answers Enter, Escape and Space.
TEST(MessageBox, EnterEscapeAndSpaceCloseItOnceTheGuardIsOver) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_Space}) {
        auto box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
        QTimer::singleShot(0, box.get(), [&box, key] {
            (void)QTest::qWaitForWindowExposed(box.get());
            QTest::qWait(desktop::KeyGuard::kGuardMilliseconds + 50);
            pressOnBox(*box, key);
        });
        QTimer::singleShot(5000, box.get(), [&box] { box->done(-1); }); // a stuck box fails, not hangs
        box->exec();
        EXPECT_EQ(box->clickedButton(), box->buttons().front()) << "key " << key;
    }
}

// A burst of trailing keystrokes right after the box appears is ignored: the
// box is still open when the guard ends, and the next Enter closes it.
TEST(MessageBox, IgnoresKeysForItsFirstMoments) {
    auto box = desktop::MessageBox::create(QStringLiteral("您的速度为每分钟：120字"));
    bool openAfterBurst = false;
    QTimer::singleShot(0, box.get(), [&] {
        QElapsedTimer shown;
        shown.start();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}) {
            pressOnBox(*box, key);
        }
        // Only a burst that really fell inside the guard proves anything.
        ASSERT_LT(shown.elapsed(), desktop::KeyGuard::kGuardMilliseconds) << "the machine is too slow for this check";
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
        auto* guard = box->findChild<desktop::KeyGuard*>();
        guardingAtClick = guard != nullptr && guard->guarding();
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    QTimer::singleShot(5000, box.get(), [&box] { box->done(-1); });
    box->exec();
    EXPECT_TRUE(guardingAtClick);
    EXPECT_EQ(box->clickedButton(), box->buttons().front());
}
