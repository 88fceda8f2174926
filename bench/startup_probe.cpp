// Start-up to the first painted frame: builds the application and the
// tutor's window as app/main.cpp does (or, with --bare, the baseline
// window), shows it, and exits once the first frame is painted, printing
// how long each stage took.
//
// The end is found with an event filter on the client widget: its first
// Paint event means the window's first frame is being painted; a queued
// call made from there runs when the event loop gets control back, that is
// after the whole frame has been painted into the backing store and
// flushed, and takes the time. (A zero timer after exposure would measure
// the same point with one more timer in the way.)
//
// The times are milliseconds from entering main. When the environment
// holds KEYTUTOR_PROBE_T0_NS, the steady-clock time (CLOCK_MONOTONIC, in
// nanoseconds) at which the caller started the process, the total since
// then is printed as well: it includes loading the shared libraries.
#include "app/ApplicationSetup.h"
#include "app/TForm1.h"
#include "bench/AppSetup.h"
#include "bench/BareForm.h"
#include "desktop/DesktopFeedback.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Sees the client's first Paint and queues the end of the measurement.
class FirstPaint final : public QObject {
public:
    Clock::time_point painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    painted = Clock::now();
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const Clock::time_point entered = Clock::now();
    const bool bare = argc > 1 && std::strcmp(argv[1], "--bare") == 0;

    // The tutor's start-up does what the program does before QApplication
    // (the buses checked, fontconfig made to know only its fonts); the
    // baseline window is the bare toolkit and does none of it.
    std::optional<app::Startup> startup;
    if (!bare) {
        app::fitAddressSpaceLimit();
        startup = app::prepareStartup({});
    }
    QApplication application(argc, argv);
    if (startup) {
        app::finishStartup(*startup);
    }
    app::configureApplication();
    const Clock::time_point applicationReady = Clock::now();

    desktop::DesktopFeedback feedback;
    std::unique_ptr<QWidget> window;
    QWidget* client = nullptr;
    if (bare) {
        auto bareForm = std::make_unique<bench::BareForm>();
        client = bareForm->client();
        window = std::move(bareForm);
    } else {
        auto form = std::make_unique<app::TForm1>(feedback, nullptr, app::TForm1::Showing::FrameFirst);
        client = form->client();
        window = std::move(form);
    }
    const Clock::time_point built = Clock::now();

    FirstPaint firstPaint;
    client->installEventFilter(&firstPaint);
    window->show();
    const Clock::time_point shown = Clock::now();
    const int status = QApplication::exec();
    if (status != 0) {
        return status;
    }

    std::printf("startup window=%s platform=%s application_ms=%.3f build_ms=%.3f show_ms=%.3f painted_ms=%.3f",
                bare ? "bare" : "tutor", qPrintable(QApplication::platformName()),
                millisecondsBetween(entered, applicationReady), millisecondsBetween(applicationReady, built),
                millisecondsBetween(built, shown), millisecondsBetween(entered, firstPaint.painted));
    bool ok = false;
    const qint64 startedNs = qgetenv("KEYTUTOR_PROBE_T0_NS").toLongLong(&ok);
    if (ok) {
        const Clock::time_point started{std::chrono::nanoseconds(startedNs)};
        std::printf(" total_ms=%.3f", millisecondsBetween(started, firstPaint.painted));
    }
    std::printf("\n");
    return 0;
}
