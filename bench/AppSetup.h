// AppSetup: the application-wide set-up that the program's start-up does
// (its names, the classic "Windows" style, the font substitutions), so that a
// benchmark, a probe, the tutor's window and the baseline window all start
// from the same QApplication. It creates no window of its own.
#pragma once

class QWidget;

namespace bench {

// Before QApplication exists: choose the offscreen platform unless the
// environment names one (the benchmarks' default; the start-up probe does
// not call it, so it runs wherever it is started, like the program).
void defaultToOffscreen();

// After QApplication exists: the names, style and fonts that app/main.cpp
// sets before it builds the window.
void configureApplication();

// Shows `window`, asks for the keyboard focus and runs the event loop until
// the window is exposed and active (at most a few seconds). Returns whether
// it got there.
bool showActive(QWidget& window);

} // namespace bench
