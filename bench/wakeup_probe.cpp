// Idle wake-ups: runs the event loop for a few seconds with nothing to do
// and counts what woke it, once with a drill waiting for its next key, once
// with a test run started (its clock running), and once with the baseline
// window's line edit focused, for comparison.
//
// An application event filter counts every Timer event (by the object it
// is for), every UpdateRequest (a pending repaint) and every Paint (by
// widget); the event dispatcher's aboutToBlock signal counts the times the
// loop went to sleep, i.e. wake-ups plus one. Prints one line per scene,
// counts per second.
//
//   wakeup_probe [seconds]     (default 3; QT_QPA_PLATFORM as for the tutor,
//                               offscreen when unset)
#include "app/ApplicationSetup.h"
#include "app/TForm1.h"
#include "bench/AppSetup.h"
#include "bench/BareForm.h"
#include "bench/EventTally.h"
#include "support/RecordingFeedback.h"
#include "support/WindowDriver.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

void settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts per second of the event loop left alone for `milliseconds`.
void measure(const char* scene, int milliseconds) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setObjectName(QStringLiteral("probe-deadline"));
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);

    bench::EventTally tally({QEvent::Timer, QEvent::UpdateRequest, QEvent::Paint}, true);
    long sleeps = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QMetaObject::Connection counting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&sleeps] { ++sleeps; });
    qApp->installEventFilter(&tally);
    QElapsedTimer elapsed;
    elapsed.start();
    deadline.start(milliseconds);
    loop.exec();
    const double seconds = static_cast<double>(elapsed.nsecsElapsed()) / 1e9;
    qApp->removeEventFilter(&tally);
    QObject::disconnect(counting);

    // The probe's own deadline is not the scene's.
    std::map<QString, long> timers = tally.receivers(QEvent::Timer);
    timers.erase(QStringLiteral("probe-deadline"));
    long timerCount = 0;
    QString timerDetail;
    for (const auto& [name, count] : timers) {
        timerCount += count;
        timerDetail += (timerDetail.isEmpty() ? QString() : QStringLiteral(",")) + name + QLatin1Char(':') +
                       QString::number(static_cast<double>(count) / seconds, 'f', 2);
    }
    QString paintDetail;
    for (const auto& [name, count] : tally.receivers(QEvent::Paint)) {
        paintDetail += (paintDetail.isEmpty() ? QString() : QStringLiteral(",")) + name + QLatin1Char(':') +
                       QString::number(static_cast<double>(count) / seconds, 'f', 2);
    }
    // The loop sleeps once more than it wakes: the last sleep ends with the
    // deadline.
    const long wakeups = sleeps > 0 ? sleeps - 1 : 0;
    std::printf(
        "wakeups scene=%s platform=%s seconds=%.2f wakeups_per_s=%.2f timers_per_s=%.2f "
        "update_requests_per_s=%.2f paints_per_s=%.2f timers=%s paints=%s\n",
        scene, qPrintable(QApplication::platformName()), seconds, static_cast<double>(wakeups) / seconds,
        static_cast<double>(timerCount) / seconds, static_cast<double>(tally.count(QEvent::UpdateRequest)) / seconds,
        static_cast<double>(tally.count(QEvent::Paint)) / seconds,
        timerDetail.isEmpty() ? "-" : qPrintable(timerDetail), paintDetail.isEmpty() ? "-" : qPrintable(paintDetail));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    bench::defaultToOffscreen();
    QApplication application(argc, argv);
    app::configureApplication();
    const int milliseconds = argc > 1 ? static_cast<int>(std::atof(argv[1]) * 1000) : 3000;
    constexpr int kSettle = 500; // lets start-up's and the menu's own events pass

    RecordingFeedback feedback;
    auto tutor = std::make_unique<app::TForm1>(feedback);
    app::TForm1& form = *tutor;
    WindowDriver driver(form);
    if (!WindowDriver::showActive(form)) {
        std::fprintf(stderr, "wakeup_probe: the window did not become active\n");
        return 1;
    }

    driver.trigger(QStringLiteral("N16"));
    settle(kSettle);
    measure("drill_idle", milliseconds);

    driver.trigger(QStringLiteral("N8"));
    settle(kSettle);
    driver.press(Qt::Key_Return);
    typingtests::TestView& view = *form.testView();
    if (!driver.child<QTimer>("Timer1")->isActive() || QApplication::focusWidget() != view.memo(0)) {
        std::fprintf(stderr, "wakeup_probe: Enter did not start the test run\n");
        return 1;
    }
    settle(kSettle);
    measure("test_running", milliseconds);
    tutor.reset();

    bench::BareForm bare;
    if (!WindowDriver::showActive(bare)) {
        std::fprintf(stderr, "wakeup_probe: the baseline window did not become active\n");
        return 1;
    }
    bare.lineEdit()->setFocus(Qt::OtherFocusReason);
    settle(kSettle);
    measure("bare_line_edit_focused", milliseconds);
    return 0;
}
