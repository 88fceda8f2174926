// CommandLine: what the program does with its command line, before any
// window or platform plug-in is touched, so that it answers also without a
// display.
//
// --help (-h) prints the usage, --version (-v) "keytutor 3.0"; both exit 0.
// An option the program does not know, nor Qt (whose own options such as
// -platform and -style go on to QApplication), is refused in one line with
// exit status 2. Anything else, arguments included, starts the program as
// before.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CommandLine {
    // The exit status when the command line is handled here (help,
    // version, an unknown option), or nothing when the program is to start.
    std::optional<int> exitStatus;
    // The platform named by Qt's -platform, or empty.
    std::string platform;
    // Whether Qt's -platformtheme names a platform theme.
    bool platformThemeNamed = false;
};

CommandLine handleCommandLine(int argc, char* argv[]);

} // namespace app
