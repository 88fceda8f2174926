// AppSetup: what benchmarks and probes need around the program's own
// application set-up (app::configureApplication): the offscreen platform by
// default. It creates no window of its own; the benchmarks show and drive
// windows with the tests' WindowDriver.
#pragma once

namespace bench {

// Before QApplication exists: choose the offscreen platform unless the
// environment names one (the benchmarks' default; the start-up probe does
// not call it, so it runs wherever it is started, like the program).
void defaultToOffscreen();

} // namespace bench
