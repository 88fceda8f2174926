/*
 * Turns calls into Qt test events aimed at one window, and into direct calls of its test view's
 * timer handlers. Keys go through keyWindow(), looked up anew for each key action, so they follow
 * a menu as it opens or closes; mouse events go to the main window, except the final click on a
 * menu item. Key, mouse and tick calls mostly return without running the event loop, so a caller
 * that depends on posted events must run it itself.
 */
#include "support/WindowDriver.h"

#include "typingtests/TestView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

WindowDriver::WindowDriver(QWidget& window) : window_(window), testView_(window.findChild<typingtests::TestView*>()) {}

bool WindowDriver::showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

bool WindowDriver::activate(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QWindow* WindowDriver::window() const {
    return window_.windowHandle();
}

QWindow* WindowDriver::keyWindow() const {
    // A popup without a native window handle cannot receive the events, so keys then fall back to
    // the main window.
    if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr && popup->windowHandle() != nullptr) {
        return popup->windowHandle();
    }
    return window();
}

void WindowDriver::type(char c, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(keyWindow(), c, modifiers);
}

void WindowDriver::type(std::string_view text) {
    for (char c : text) {
        type(c);
    }
}

void WindowDriver::type(QChar c, Qt::KeyboardModifiers modifiers) {
    if (c.unicode() < 0x80) {
        type(c.toLatin1(), modifiers);
        return;
    }
    // The key code of a Latin-1 letter is its capital's code point.
    const auto code = static_cast<Qt::Key>(c.toUpper().unicode());
    // For é (U+00E9) the key code is 0xC9, that of É, while the text sent stays é.
    QTest::sendKeyEvent(QTest::Click, keyWindow(), code, QString(c), modifiers);
}

void WindowDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(keyWindow(), key, modifiers);
}

void WindowDriver::press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QTest::sendKeyEvent(QTest::Click, keyWindow(), key, text, modifiers);
}

void WindowDriver::tapAlt() {
    QTest::keyPress(keyWindow(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(keyWindow(), Qt::Key_Alt);
}

void WindowDriver::paste(const QString& text, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QGuiApplication::clipboard()->setText(text);
    press(key, modifiers);
}

bool WindowDriver::trigger(const QString& name) {
    QAction* action = window_.findChild<QAction*>(name);
    if (action == nullptr) {
        return false;
    }
    // True means only that the action was found: triggering a disabled QAction does nothing, yet
    // still returns true here.
    action->trigger();
    return true;
}

bool WindowDriver::choose(const char* name) {
    const bool found = trigger(QString::fromLatin1(name));
    QApplication::processEvents();
    return found;
}

void WindowDriver::chooseThroughMenuBar(QAction& item) {
    QMenuBar* bar = window_.findChild<QMenuBar*>();
    if (bar == nullptr) {
        return;
    }
    // One Escape may close only the menu and leave the focus on the menu bar, so it is repeated;
    // the limit of four keeps a popup that ignores Escape from looping forever.
    for (int i = 0; i < 4 && (QApplication::activePopupWidget() != nullptr || bar->hasFocus()); ++i) {
        QTest::keyClick(keyWindow(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    QMenu* menu = nullptr;
    for (QObject* o : item.associatedObjects()) {
        if (auto* m = qobject_cast<QMenu*>(o)) {
            menu = m;
        }
    }
    if (menu == nullptr) {
        return;
    }
    const QRect title = bar->actionGeometry(menu->menuAction());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, bar->mapTo(&window_, title.center()));
    QApplication::processEvents();
    // The item is clicked only if its own menu really opened; otherwise nothing is chosen, and the
    // caller is not told.
    if (QApplication::activePopupWidget() == menu && menu->windowHandle() != nullptr) {
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(&item).center());
    }
}

void WindowDriver::click(QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(window(), Qt::LeftButton, modifiers, at);
}

void WindowDriver::doubleClick(QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseDClick(window(), Qt::LeftButton, modifiers, at);
}

void WindowDriver::drag(QPoint from, QPoint to) {
    QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, from);
    // The move goes by way of the midpoint, so dragging from (10, 10) to (30, 20) passes (20, 15)
    // with the button down.
    QTest::mouseMove(window(), (from + to) / 2);
    QTest::mouseMove(window(), to);
    QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, to);
}

bool WindowDriver::switchAwayAndBack(QWidget& other) {
    other.show();
    other.activateWindow();
    const bool away = QTest::qWaitForWindowActive(&other);
    other.hide();
    window_.activateWindow();
    // The wait stands before `away` so that it runs even when `other` never became active.
    return QTest::qWaitForWindowActive(&window_) && away;
}

void WindowDriver::tickSeconds() {
    if (auto* view = testView_) {
        view->Timer1Timer();
    }
}

void WindowDriver::tickClock() {
    if (auto* view = testView_) {
        view->Timer2Timer();
    }
}

void WindowDriver::holdRealTime() {
    for (const char* name : {"Timer1", "Timer2"}) {
        if (auto* timer = child<QTimer>(name)) {
            // The timers are slowed rather than stopped, so a running one still counts as active.
            timer->setInterval(std::chrono::hours(24));
        }
    }
    if (auto* view = testView_) {
        // The time is captured once, so every later reading gives the same instant.
        view->setClock([frozen = typingtests::TestSession::Clock::now()] { return frozen; });
    }
}

void WindowDriver::tick(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        tickSeconds();
        tickClock();
    }
}
