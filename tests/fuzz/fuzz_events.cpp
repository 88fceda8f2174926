// The event-sequence fuzzer over the real window: a long seeded random
// sequence of user actions and timer ticks, with the invariants checked
// after every event. KEYTUTOR_FUZZ_SEED and KEYTUTOR_FUZZ_EVENTS choose the
// sequence and its length (a short run by default, so the everyday test
// run includes it); a failure prints the seed, the failing event and the
// events before it, and the two values that replay it; KEYTUTOR_FUZZ_TRACE
// prints the state after every event from the given index on.
//
// Beside it, the accessibility fuzzer: the same kind of sequence, a tenth as
// long; after every event a reader's kept copy of the states (ReaderCopy)
// must equal the tree read afresh and the focus must be on a control that
// is shown, and after every few events every practice field is asked all a
// screen reader can ask of its text (AccessibleTextProbe).
#include "fuzz/AccessibleTextProbe.h"
#include "fuzz/EventFuzzer.h"
#include "support/FormFixture.h"
#include "support/ReaderCopy.h"

#include "accessibility/Coverage.h"

#include "typingtests/TestView.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr long kDefaultEvents = 10000;
constexpr std::uint32_t kDefaultSeed = 20240601;
// The accessibility fuzzer asks every field after every this many events.
constexpr long kProbeEvery = 5;

long environmentNumber(const char* name, long fallback) {
    const QByteArray value = qgetenv(name);
    if (value.isEmpty()) {
        return fallback;
    }
    bool ok = false;
    const long n = value.toLong(&ok);
    return ok ? n : fallback;
}

class FuzzEvents : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Real seconds never tick into the run: the fuzzer delivers ticks.
        driver->holdRealTime();
    }
};

TEST_F(FuzzEvents, EveryInvariantHoldsAfterEveryEvent) {
    const auto seed = static_cast<std::uint32_t>(environmentNumber("KEYTUTOR_FUZZ_SEED", kDefaultSeed));
    const long events = environmentNumber("KEYTUTOR_FUZZ_EVENTS", kDefaultEvents);
    fuzz::EventFuzzer fuzzer(*form, feedback, seed);
    fuzzer.traceFrom(environmentNumber("KEYTUTOR_FUZZ_TRACE", -1));
    const bool held = fuzzer.run(events);
    EXPECT_TRUE(held) << fuzzer.report();
    std::cout << "seed " << seed << ": " << fuzzer.eventsRun() << " events, " << feedback.beeps << " beeps, "
              << feedback.messages.size() << " messages\n"
              << fuzzer.coverage() << "\n";
}

TEST_F(FuzzEvents, EveryScreenReaderQueryAnswersInEveryState) {
    const auto seed = static_cast<std::uint32_t>(environmentNumber("KEYTUTOR_FUZZ_SEED", kDefaultSeed)) + 1;
    const long events = environmentNumber("KEYTUTOR_FUZZ_EVENTS", kDefaultEvents) / 10;
    fuzz::EventFuzzer fuzzer(*form, feedback, seed);
    fuzz::AccessibleTextProbe probe(*form, seed);
    const ReaderCopy copy(*form);
    long probed = 0;
    fuzzer.probeEvery(1, [&](fuzz::Faults& faults) {
        for (const std::string& difference : copy.differences()) {
            faults.push_back("a reader's kept copy differs from the tree: " + difference);
        }
        const QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && focused->window() == form.get() && !accessibility::isShown(focused)) {
            faults.push_back("a control that is not shown holds the focus: " + focused->objectName().toStdString());
        }
        if (++probed % kProbeEvery == 0) {
            probe.check(faults);
        }
    });
    const bool held = fuzzer.run(events);
    EXPECT_TRUE(held) << fuzzer.report();
    std::cout << "seed " << seed << ": " << fuzzer.eventsRun() << " events, " << probe.calls() << " text queries\n"
              << fuzzer.coverage() << "\n";
}

} // namespace
