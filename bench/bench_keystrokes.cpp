// One keystroke, from the key event to the repainted view, in a drill and in
// a typing test, against a keystroke into a plain line edit of the baseline
// window.
//
// Each key is sent to the window's QWindow as the window system delivers it
// (so the shortcut map, the key preview and the focus routing take part).
// QTest runs the event loop once after the press and once after the
// release, and the benchmark runs it once more, as the real loop would
// next: the update request that the key posted paints every dirty widget
// into the backing store and flushes it. So the key and its repaint, the
// frame complete, are one iteration. An event filter counts the paints of
// the view that must change, and a benchmark whose view was not repainted
// on every key reports an error rather than a figure.
#include "app/TForm1.h"
#include "bench/AppSetup.h"
#include "bench/BareForm.h"
#include "bench/EventTally.h"
#include "drills/DrillView.h"
#include "drills/KeyboardView.h"
#include "drills/core/DrillStepper.h"
#include "support/RecordingFeedback.h"
#include "support/WindowDriver.h"
#include "typingtests/TestView.h"
#include "typingtests/TypingRow.h"
#include "typingtests/core/TestPassages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

using typingtests::kTestPassages;
using typingtests::TestView;

// What the event loop does after a key event: any update request still
// pending repaints the dirty widgets and flushes the backing store.
void repaintNow() {
    QCoreApplication::processEvents();
}

// Shown, active, and the events of showing it handled.
bool showActive(QWidget& window) {
    const bool active = WindowDriver::showActive(window);
    repaintNow();
    return active;
}

// The tutor's window as the program shows it, with beeps and messages
// recorded instead of played.
struct ShownForm {
    RecordingFeedback feedback;
    std::unique_ptr<app::TForm1> form = std::make_unique<app::TForm1>(feedback);
    WindowDriver driver{*form};
    bool active = showActive(*form);

    ~ShownForm() {
        form.reset();
        QCoreApplication::processEvents();
    }
    // The menu item triggered, then the event loop run (and the view repainted).
    void choose(const char* item) { driver.choose(item); }
};

// Paints of the view per key (less `untimed`, those made while the timing
// was paused), as a counter; an error when a key went without one.
bool reportPaints(benchmark::State& state, const bench::EventTally& tally, long untimed = 0) {
    const long paints = tally.count(QEvent::Paint) - untimed;
    state.counters["paints_per_key"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    if (paints < static_cast<long>(state.iterations())) {
        state.SkipWithError("the view was not repainted on every key");
        return false;
    }
    return true;
}

// Drill 7: every key is shifted, so the key and a Shift key are lit. The
// key typed is the one the drill asks for, so it never beeps and every key
// advances the drill (it loops forever).
void BM_DrillKeystroke(benchmark::State& state) {
    ShownForm shown;
    if (!shown.active) {
        state.SkipWithError("the window did not become active");
        return;
    }
    shown.choose("N16");
    drills::DrillView& view = *shown.form->drillView();
    bench::EventTally paints({QEvent::Paint}, false);
    view.Image1()->installEventFilter(&paints);
    WindowDriver& driver = shown.driver;
    const drills::DrillStepper& stepper = view.stepper();
    // Every step the keys will visit, walked on a copy of the stepper as the
    // drill advances it: each must light two highlights.
    std::size_t leastLit = stepper.visibleHighlights().size();
    drills::DrillStepper ahead = stepper;
    for (int step = 0; step < 100; ++step) {
        ahead.HideAllHighlights();
        ahead.Advance();
        leastLit = std::min(leastLit, ahead.visibleHighlights().size());
    }

    for (auto _ : state) {
        driver.type(stepper.upperPrompt().front());
        repaintNow();
    }

    if (!reportPaints(state, paints)) {
        return;
    }
    if (shown.feedback.beeps != 0) {
        state.SkipWithError("a key was judged wrong");
    } else if (leastLit != 2) {
        state.SkipWithError("a step had not two highlights lit");
    }
}

// Test 1, started with Enter, its passage typed without a mistake. The last
// key of the fifth row finishes the run (its message is recorded); Enter
// then starts the next run, outside the timing.
void BM_TestKeystroke(benchmark::State& state) {
    ShownForm shown;
    if (!shown.active) {
        state.SkipWithError("the window did not become active");
        return;
    }
    shown.choose("N8");
    TestView& view = *shown.form->testView();
    WindowDriver& driver = shown.driver;
    auto start = [&] {
        driver.press(Qt::Key_Return);
        repaintNow();
        return QApplication::focusWidget() == view.memo(0);
    };
    if (!start()) {
        state.SkipWithError("Enter did not start the run");
        return;
    }
    bench::EventTally paints({QEvent::Paint}, false);
    for (int row = 0; row < TestView::kRows; ++row) {
        view.memo(row)->installEventFilter(&paints);
    }
    const typingtests::TestPassage& passage = kTestPassages[0];
    std::size_t row = 0;
    std::size_t column = 0;
    long finished = 0;
    long untimed = 0;
    bool errorFree = true;

    for (auto _ : state) {
        driver.type(passage[row][column]);
        repaintNow();
        if (++column < passage[row].size()) {
            continue;
        }
        column = 0;
        if (++row < passage.size()) {
            continue;
        }
        row = 0;
        state.PauseTiming();
        ++finished;
        errorFree = errorFree && shown.feedback.messages.size() == 1;
        shown.feedback.messages.clear();
        const long before = paints.count(QEvent::Paint);
        const bool started = start();
        untimed += paints.count(QEvent::Paint) - before;
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("Enter did not start the next run");
            break;
        }
    }

    if (state.error_occurred() || !reportPaints(state, paints, untimed)) {
        return;
    }
    state.counters["runs_finished"] = static_cast<double>(finished);
    if (!errorFree || driver.child<QLabel>("jishu1")->text() != QStringLiteral("0")) {
        state.SkipWithError("a run did not finish with no errors");
    }
}

// The baseline: characters of test 1's first line typed into a plain line
// edit of the baseline window, which is emptied (outside the timing) once it
// holds `state.range(0)` characters: 1 for a drill's one-character input,
// 56 for a typing row.
void BM_BareLineEditKeystroke(benchmark::State& state) {
    auto window = std::make_unique<bench::BareForm>();
    if (!showActive(*window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    QLineEdit* edit = window->lineEdit();
    edit->setFocus(Qt::OtherFocusReason);
    repaintNow();
    bench::EventTally paints({QEvent::Paint}, false);
    edit->installEventFilter(&paints);
    WindowDriver driver(*window);
    const std::string_view line = kTestPassages[0][0];
    const auto length = std::min(static_cast<std::size_t>(state.range(0)), line.size());
    std::size_t column = 0;
    long untimed = 0;

    for (auto _ : state) {
        driver.type(line[column]);
        repaintNow();
        if (++column == length) {
            column = 0;
            state.PauseTiming();
            const long before = paints.count(QEvent::Paint);
            edit->clear();
            repaintNow();
            untimed += paints.count(QEvent::Paint) - before;
            state.ResumeTiming();
        }
    }

    reportPaints(state, paints, untimed);
    window.reset();
    QCoreApplication::processEvents();
}

// CPU time of the whole process, so that a platform's helper threads (the
// xcb event reader) are counted too.
BENCHMARK(BM_DrillKeystroke)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TestKeystroke)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLineEditKeystroke)
    ->Arg(1)
    ->Arg(56)
    ->ArgName("length")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
