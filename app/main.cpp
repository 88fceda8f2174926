// Start-up: fit an address-space limit, answer --help and --version (and
// survive a standard error nobody reads), say so when there is no display, refuse scale settings
// Qt cannot use and cap one too large for the screen,
// leave out a session bus or an accessibility bus that hangs (and one
// libdbus would have to launch), keep the input method services out, make
// fontconfig know only the program's fonts (read, and the buses probed,
// beside QApplication being made), initialise the application, create the
// main window, and run the event loop until the window is closed.
#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/TForm1.h"
#include "desktop/DesktopFeedback.h"
#include "desktop/core/DisplayCheck.h"
#include "desktop/core/ScaleSettings.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Set in the environment of the program started again at a scale that fits.
constexpr const char* kScaleFitted = "KEYTUTOR_SCALE_FITTED";

// Where QT_SCALE_FACTOR makes the window larger than the screen, starts the
// program again (before any window exists) with the largest factor that
// fits: Qt reads the factor once, before the screen is known.
void fitScaleToScreen(char* const* savedArgv) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || std::getenv(kScaleFitted) != nullptr) {
        return;
    }
    const char* set = std::getenv("QT_SCALE_FACTOR");
    const double setFactor = set != nullptr ? desktop::positiveFactor(set).value_or(1.0) : 1.0;
    const double ratio = screen->devicePixelRatio();
    int width = static_cast<int>(screen->geometry().width() * ratio);
    int height = static_cast<int>(screen->geometry().height() * ratio);
    if (const auto root = desktop::xScreenSize(); root && (width == 0 || height == 0)) {
        // An X output without a mode: Qt's screen has no size, the root window has.
        width = root->width;
        height = root->height;
    }
    // The window: its client area, the menu bar and a title bar.
    const auto fit = desktop::fittingScaleFactor(setFactor, ratio, app::TForm1::kClientWidth,
                                                 app::TForm1::kClientHeight + 48, width, height);
    if (!fit) {
        return;
    }
    const std::string factor = std::to_string(*fit);
    std::fprintf(stderr, "keytutor: QT_SCALE_FACTOR=%s makes the window larger than the screen; using %.2f\n",
                 set != nullptr ? set : "1", *fit);
    // Under Qt's lock: Qt's threads run now.
    qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(factor));
    qputenv(kScaleFitted, "1");
    execv("/proc/self/exe", savedArgv);
    qunsetenv(kScaleFitted); // no new start: on at the scale asked
}

} // namespace

int main(int argc, char* argv[]) {
    // A line for standard error where nobody reads it any more (a launcher
    // that stopped reading its pipe) must not end the program: the write
    // fails instead of raising SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // Before the display check's thread, the first.
    app::fitAddressSpaceLimit();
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
    for (const std::string& line : desktop::checkScaleSettings()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The look, the palette and the fonts are the program's own: the
    // desktop's platform theme (on GNOME the GTK 3 one, which loads GTK
    // before the first window) is left out unless the learner names one
    // with -platformtheme.
    if (!commandLine.platformThemeNamed) {
        unsetenv("QT_QPA_PLATFORMTHEME");
        QGuiApplication::setDesktopSettingsAware(false);
    }
    app::Startup startup = app::prepareStartup(commandLine.platform);
    // QApplication takes its own options out of argv: a new start gets them.
    const std::vector<char*> savedArgv = [&] {
        std::vector<char*> copy(argv, argv + argc);
        copy.push_back(nullptr);
        return copy;
    }();
    QApplication application(argc, argv);
    app::finishStartup(startup);
    fitScaleToScreen(savedArgv.data());
    qunsetenv(kScaleFitted);
    const std::future<void> sessionBus = app::connectSessionBusBeside();
    app::configureApplication();

    desktop::DesktopFeedback feedback;
    app::TForm1 form1(feedback, nullptr, app::TForm1::Showing::FrameFirst);
    return QApplication::exec();
}
