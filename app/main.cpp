// Start-up: answer --help and --version, say so when there is no display,
// leave out a session bus that hangs, keep the input method services out,
// initialise the application, set its
// title, create the main window, and run the event loop until the window is
// closed.
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/TForm1.h"
#include "widgets/DesktopFeedback.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Whether Qt's -platform option names the platform.
bool platformNamed(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0 ||
            std::strncmp(argv[i], "-platform=", 10) == 0 || std::strncmp(argv[i], "--platform=", 11) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const auto status = app::handleCommandLine(argc, argv)) {
        return *status;
    }
    std::string notice;
    if (const auto problem = app::checkDisplay(platformNamed(argc, argv), &notice)) {
        std::fprintf(stderr, "%s\n", app::describe(*problem, argv[0]).c_str());
        return 1;
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "%s\n", notice.c_str());
    }
    app::fitThreadStacks();
    app::leaveOutSilentSessionBus();
    app::leaveOutSilentAccessibilityBus();
    app::useComposeInputContext();
    QApplication application(argc, argv);
    app::configureApplication();

    widgets::DesktopFeedback feedback;
    app::TForm1 form1(feedback);
    form1.show();
    return QApplication::exec();
}
