// AppSetup: what benchmarks and probes need around the program's own
// application set-up (app::configureApplication): the offscreen platform by
// default, and a way to show a window and wait until it is active. It
// creates no window of its own.
#pragma once

class QWidget;

namespace bench {

// Before QApplication exists: choose the offscreen platform unless the
// environment names one (the benchmarks' default; the start-up probe does
// not call it, so it runs wherever it is started, like the program).
void defaultToOffscreen();

// Shows `window`, asks for the keyboard focus and runs the event loop until
// the window is exposed and active (at most a few seconds). Returns whether
// it got there.
bool showActive(QWidget& window);

} // namespace bench
