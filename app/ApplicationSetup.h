// configureApplication: the application-wide set-up of start-up, after
// QApplication exists and before the window is built: the program's names
// (the display name "键韵V3.0" is the caption of every message box), the
// classic style and palette, and the font substitutions. Tests, benchmarks and probes
// call it too, so they see the program as it runs.
#pragma once

namespace app {

void configureApplication();

} // namespace app
