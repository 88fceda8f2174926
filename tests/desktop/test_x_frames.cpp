// Frames on a real X server (the test runs on a private Xvfb, on the xcb
// platform): with IdleFrameSync following a window, a frame that repaints
// what the frame before it sent no longer waits for the server inside the
// window's update, and what the server shows is still what the window
// painted, also once the server has the window redraw itself from what it
// holds (an expose). A window with an alpha channel is left alone.
//
// The waits are counted where Qt makes them: this executable exports its
// own xcb_get_input_focus_reply (the reply Qt's round trip waits for), which
// counts the calls made inside the window's update and hands on to libxcb's.
#include "desktop/IdleFrameSync.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

bool inUpdate = false;
int waitsInUpdate = 0;

} // namespace

extern "C" xcb_get_input_focus_reply_t* xcb_get_input_focus_reply(xcb_connection_t* connection,
                                                                  xcb_get_input_focus_cookie_t cookie,
                                                                  xcb_generic_error_t** error) {
    using Reply =
        xcb_get_input_focus_reply_t* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t, xcb_generic_error_t**);
    static const auto libxcbs = reinterpret_cast<Reply>(dlsym(RTLD_NEXT, "xcb_get_input_focus_reply"));
    if (inUpdate) {
        ++waitsInUpdate;
    }
    return libxcbs(connection, cookie, error);
}

namespace {

// A top-level window whose updates are marked, with one label repainted a
// frame at a time.
class FramedWindow final : public QWidget {
public:
    explicit FramedWindow(bool translucent) {
        if (translucent) {
            setAttribute(Qt::WA_TranslucentBackground);
        }
        setFixedSize(240, 120);
        // Opaque everywhere, also with an alpha channel (a translucent
        // window fills no ground of its own): a pixel the window lost shows.
        auto* ground = new QWidget(this);
        ground->setGeometry(rect());
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor(0x80, 0x00, 0x80));
        ground->setPalette(palette);
        ground->setAutoFillBackground(true);
        label_ = new QLabel(ground);
        label_->setGeometry(20, 20, 200, 80);
        label_->setAlignment(Qt::AlignCenter);
        label_->setAutoFillBackground(true);
        QFont big = font();
        big.setPixelSize(48);
        label_->setFont(big);
    }

    // The next frame: another letter on another ground.
    void nextFrame(int n) {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv((n * 47) % 360, 200, 230));
        label_->setPalette(palette);
        label_->setText(QString(QChar(u'A' + n % 26)));
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest) {
            return QWidget::event(event);
        }
        inUpdate = true;
        const bool handled = QWidget::event(event);
        inUpdate = false;
        return handled;
    }

private:
    QLabel* label_ = nullptr;
};

// Hands the program the events waiting for it: the update and what it
// queued behind it.
void handleWaitingEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage onServer(const QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage painted(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the server comes to show what the window paints, within 5 s.
bool serverShowsWindow(QWidget& window) {
    const QImage expected = painted(window);
    return QTest::qWaitFor(
        [&] {
            handleWaitingEvents();
            return onServer(window) == expected;
        },
        5000);
}

// Counts the exposes that reach a window.
class ExposeCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Has the server send the window an expose of all of it and waits until Qt
// has handled it: Qt then sends what its backing store holds, unpainted.
bool exposeWhole(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    ExposeCounter exposes;
    window.windowHandle()->installEventFilter(&exposes);
    xcb_clear_area(x11->connection(), 1, static_cast<xcb_window_t>(window.winId()), 0, 0, 0, 0);
    xcb_flush(x11->connection());
    const bool exposed = QTest::qWaitFor([&] { return exposes.count > 0; }, 5000);
    handleWaitingEvents();
    return exposed;
}

struct Row {
    const char* name;
    bool translucent;
    bool followed;
    bool applies;          // IdleFrameSync acts on the window
    bool frameWaitsServer; // each frame waits for the server inside its update
};

constexpr Row kRows[] = {
    {"OpaqueFollowed", false, true, true, false},
    {"OpaqueNotFollowed", false, false, true, true},
    {"TranslucentFollowed", true, true, false, true},
};

class XFrames : public testing::TestWithParam<Row> {};

TEST_P(XFrames, WaitForTheServerAndWhatItShows) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run on an X server (QT_QPA_PLATFORM=xcb)";
    const Row& row = GetParam();
    auto window = std::make_unique<FramedWindow>(row.translucent);
    if (row.followed) {
        new desktop::IdleFrameSync(window.get());
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(desktop::IdleFrameSync::appliesTo(*window), row.applies);
    ASSERT_TRUE(serverShowsWindow(*window));

    constexpr int kFrames = 12;
    waitsInUpdate = 0;
    for (int n = 1; n <= kFrames; ++n) {
        window->nextFrame(n);
        handleWaitingEvents();
    }
    if (row.frameWaitsServer) {
        EXPECT_EQ(waitsInUpdate, kFrames);
    } else {
        EXPECT_EQ(waitsInUpdate, 0);
    }
    EXPECT_TRUE(serverShowsWindow(*window)) << "after the frames";

    ASSERT_TRUE(exposeWhole(*window));
    EXPECT_TRUE(serverShowsWindow(*window)) << "after an expose";
}

INSTANTIATE_TEST_SUITE_P(Rows, XFrames, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

} // namespace
