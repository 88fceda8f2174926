// The beep of a real desktop: the sound request runs on a worker thread, a
// sound that has not started in time rings the fallback bell, and a failed
// or hung sound server sends every later beep to the fallback. Stand-in
// requests play the sound server (one that never answers is a request that
// blocks until the test lets it go); one test uses libcanberra itself
// against a PulseAudio socket that accepts and never answers, and one that
// the library is opened by the first beep, not by start-up.
#include "desktop/CanberraLibrary.h"
#include "desktop/DesktopFeedback.h"
#include "desktop/core/BellWorker.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using desktop::BellWorker;
using desktop::DesktopFeedback;
using Outcome = BellWorker::Outcome;

// Far more than any of these steps takes, far less than the 30 s that a
// stuck PulseAudio used to hold the window.
constexpr int kGenerousMs = 5000;

// The sound server of a test: each request blocks until the gate is open,
// then reports `started`. The request holds the gate by a shared pointer, so
// a worker left behind never touches the test's stack.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool started = true;
    std::atomic<int> calls{0};
    std::atomic<std::thread::id> thread{};

    void release() {
        std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }
};

BellWorker::Request through(const std::shared_ptr<Gate>& gate) {
    return [gate] {
        ++gate->calls;
        gate->thread = std::this_thread::get_id();
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&gate] { return gate->open; });
        return gate->started;
    };
}

// Marks when the request that holds it is destroyed, and on which thread.
struct Witness {
    explicit Witness(std::shared_ptr<std::atomic<std::thread::id>> where) : destroyedOn(std::move(where)) {}
    Witness(const Witness&) = default;
    ~Witness() {
        if (destroyedOn.use_count() == 2) { // the last copy in the request
            *destroyedOn = std::this_thread::get_id();
        }
    }
    std::shared_ptr<std::atomic<std::thread::id>> destroyedOn;
};

auto later(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

TEST(BellWorker, KeepsOneRequestOutAndReportsHowItEnded) {
    auto gate = std::make_shared<Gate>();
    std::atomic<int> done{0};
    BellWorker worker(through(gate), [&done] { ++done; });
    EXPECT_EQ(worker.poll(), Outcome::Idle);
    ASSERT_TRUE(worker.request());
    EXPECT_FALSE(worker.request()) << "a second request while the first is out";
    EXPECT_EQ(worker.poll(), Outcome::Playing);
    EXPECT_EQ(worker.waitUntil(later(50)), Outcome::Playing);
    gate->release();
    EXPECT_EQ(worker.waitUntil(later(kGenerousMs)), Outcome::Started);
    EXPECT_EQ(worker.poll(), Outcome::Idle) << "an outcome is read once";
    EXPECT_EQ(done, 1);
    EXPECT_NE(gate->thread.load(), std::this_thread::get_id()) << "the request ran on the caller's thread";

    gate->started = false;
    ASSERT_TRUE(worker.request());
    EXPECT_EQ(worker.waitUntil(later(kGenerousMs)), Outcome::Failed);
    EXPECT_EQ(gate->calls, 2);
}

TEST(BellWorker, AnIdleWorkerIsJoinedAndItsRequestGoesWithItsThread) {
    auto gate = std::make_shared<Gate>();
    gate->release();
    auto destroyedOn = std::make_shared<std::atomic<std::thread::id>>();
    {
        BellWorker worker([request = through(gate), witness = Witness(destroyedOn)] { return request(); }, nullptr);
        ASSERT_TRUE(worker.request());
        ASSERT_EQ(worker.waitUntil(later(kGenerousMs)), Outcome::Started);
    }
    EXPECT_EQ(destroyedOn->load(), gate->thread.load()) << "destroyed on the worker thread, before the end";
}

TEST(BellWorker, AWorkerStuckInItsRequestIsLeftBehindAndEndsByItself) {
    auto gate = std::make_shared<Gate>();
    auto destroyedOn = std::make_shared<std::atomic<std::thread::id>>();
    QElapsedTimer ending;
    {
        BellWorker worker([request = through(gate), witness = Witness(destroyedOn)] { return request(); },
                          [] { FAIL() << "news after the end"; });
        ASSERT_TRUE(worker.request());
        ending.start();
    }
    EXPECT_LT(ending.elapsed(), kGenerousMs) << "the end waited for the stuck request";
    EXPECT_EQ(destroyedOn->load(), std::thread::id()) << "the request was destroyed under the stuck worker";
    // The server answers at last: the worker cleans up after itself.
    gate->release();
    QElapsedTimer since;
    since.start();
    while (destroyedOn->load() == std::thread::id() && since.elapsed() < kGenerousMs) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(destroyedOn->load(), gate->thread.load());
}

class Feedback : public testing::Test {
protected:
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    int fallbacks = 0;
    std::function<void()> countFallback = [this] { ++fallbacks; };

    void TearDown() override { gate->release(); }
};

TEST_F(Feedback, AHungSoundServerNeverHoldsUpTheWindowAndSendsLaterBeepsToTheFallback) {
    DesktopFeedback feedback(through(gate), countFallback);
    QElapsedTimer beeping;
    beeping.start();
    feedback.beep();
    EXPECT_LT(beeping.elapsed(), kGenerousMs);
    EXPECT_EQ(fallbacks, 0);
    EXPECT_TRUE(feedback.soundPending());
    // The window keeps answering; within the deadline the fallback rings.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fallbacks == 1; }, kGenerousMs));
    EXPECT_TRUE(feedback.usesFallback());
    EXPECT_FALSE(feedback.soundPending());
    for (int i = 0; i < 23; ++i) { // a held key, one second's worth
        feedback.beep();
    }
    EXPECT_EQ(fallbacks, 24) << "every later beep rings the fallback at once";
    EXPECT_EQ(gate->calls, 1) << "no second request to a hung server";
}

TEST_F(Feedback, BeepsWhileARequestIsOutRideOnIt) {
    DesktopFeedback feedback(through(gate), countFallback, 60s);
    for (int i = 0; i < 23; ++i) {
        feedback.beep();
        QTest::qWait(1);
    }
    EXPECT_EQ(gate->calls, 1);
    EXPECT_EQ(fallbacks, 0);
    gate->release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !feedback.soundPending(); }, kGenerousMs));
    EXPECT_EQ(fallbacks, 0) << "the sound started";
    EXPECT_FALSE(feedback.usesFallback());
    feedback.beep();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gate->calls == 2; }, kGenerousMs)) << "the next beep plays again";
}

TEST_F(Feedback, AFailedRequestSendsEveryLaterBeepToTheFallback) {
    gate->started = false;
    gate->release();
    DesktopFeedback feedback(through(gate), countFallback, 60s);
    feedback.beep();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fallbacks == 1; }, kGenerousMs)) << "the failure rings the fallback";
    feedback.beep();
    feedback.beep();
    EXPECT_EQ(fallbacks, 3);
    EXPECT_EQ(gate->calls, 1);
}

// The box comes after its beep: when it shows, the beep has sounded or its
// fallback has rung.
TEST_F(Feedback, AMessageComesAfterItsBeep) {
    struct Case {
        const char* name;
        bool hung;
        int fallbacksWhenShown;
    };
    const Case cases[] = {{"hung server", true, 1}, {"working server", false, 0}};
    for (const Case& c : cases) {
        auto server = std::make_shared<Gate>();
        if (!c.hung) {
            server->release();
        }
        fallbacks = 0;
        {
            DesktopFeedback feedback(through(server), countFallback, c.hung ? 100ms : 60s);
            int shownWith = -1;
            QTimer::singleShot(0, [&] {
                shownWith = fallbacks;
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    box->done(0);
                }
            });
            QTimer::singleShot(kGenerousMs, [] {
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    box->done(0); // a stuck box fails, not hangs
                }
            });
            feedback.beep();
            feedback.message(QStringLiteral("您的速度为每分钟：120字"));
            EXPECT_EQ(shownWith, c.fallbacksWhenShown) << c.name;
            EXPECT_FALSE(feedback.soundPending()) << c.name;
        }
        server->release();
    }
}

// libcanberra's own PulseAudio backend against a server that accepts the
// connection and never answers (as a sound server stuck after a suspend).
TEST_F(Feedback, AStuckPulseAudioServerRingsTheFallbackInsteadOfFreezing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("native")));
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(server, 16), 0); // the connection waits in the backlog: never answered
    qputenv("PULSE_SERVER", "unix:" + path);
    qputenv("CANBERRA_DRIVER", "pulse");
    {
        DesktopFeedback feedback(DesktopFeedback::canberraBell(), countFallback);
        QElapsedTimer beeping;
        beeping.start();
        feedback.beep();
        EXPECT_LT(beeping.elapsed(), kGenerousMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return fallbacks == 1; }, kGenerousMs));
        EXPECT_TRUE(feedback.usesFallback());
        feedback.beep();
        EXPECT_EQ(fallbacks, 2);
    }
    close(server);
}

// Whether the process has libcanberra loaded (without loading it).
bool canberraLoaded() {
    void* handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// Start-up does not load the sound library and what it brings; the bell's
// first request opens it, on the worker thread, with every function the bell
// uses found (this test runs in a process of its own).
TEST_F(Feedback, TheSoundLibraryIsOpenedByTheFirstBeepNotByStartUp) {
    qputenv("CANBERRA_DRIVER", "null");
    {
        DesktopFeedback feedback;
        EXPECT_FALSE(canberraLoaded());
        feedback.beep();
        EXPECT_TRUE(QTest::qWaitFor([] { return canberraLoaded(); }, kGenerousMs));
    }
    const desktop::CanberraLibrary* canberra = desktop::CanberraLibrary::instance();
    ASSERT_NE(canberra, nullptr);
    EXPECT_NE(canberra->create, nullptr);
    EXPECT_NE(canberra->play, nullptr);
    EXPECT_NE(canberra->destroy, nullptr);
}

} // namespace
