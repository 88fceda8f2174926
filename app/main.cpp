// Start-up: answer --help and --version (and survive a standard error
// nobody reads), say so when there is no display,
// leave out a session bus or an accessibility bus that hangs, keep the input
// method services out, make fontconfig know only the program's fonts,
// initialise the application, create the main window,
// and run the event loop until the window is closed.
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/TForm1.h"
#include "desktop/DesktopFeedback.h"
#include "desktop/core/DisplayCheck.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    // A line for standard error where nobody reads it any more (a launcher
    // that stopped reading its pipe) must not end the program: the write
    // fails instead of raising SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const app::CommandLine commandLine = app::handleCommandLine(argc, argv);
    if (commandLine.exitStatus) {
        return *commandLine.exitStatus;
    }
    std::string notice;
    const std::string qtPlugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
    if (const auto problem = desktop::checkDisplay(commandLine.platform, qtPlugins, &notice)) {
        std::fprintf(stderr, "%s\n", desktop::describe(*problem, argv[0]).c_str());
        return 1;
    }
    if (!notice.empty()) {
        std::fprintf(stderr, "%s\n", notice.c_str());
    }
    app::prepareStartup();
    // The look, the palette and the fonts are the program's own: the
    // desktop's platform theme (on GNOME the GTK 3 one, which loads GTK
    // before the first window) is left out unless the learner names one
    // with -platformtheme.
    if (!commandLine.platformThemeNamed) {
        unsetenv("QT_QPA_PLATFORMTHEME");
        QGuiApplication::setDesktopSettingsAware(false);
    }
    QApplication application(argc, argv);
    app::configureApplication();

    desktop::DesktopFeedback feedback;
    app::TForm1 form1(feedback, nullptr, app::TForm1::Showing::FrameFirst);
    return QApplication::exec();
}
