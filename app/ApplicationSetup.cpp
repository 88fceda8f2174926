#include "app/ApplicationSetup.h"

#include "app/QtStringsTranslator.h"

#include "look/core/FontFileStream.h"
#include "look/core/OwnFontSet.h"

#include "desktop/core/DisplayCheck.h"
#include "desktop/core/SessionBusProbe.h"
#include "look/ApplicationLook.h"

#include <QApplication>
#include <QByteArray>
#include <QDBusConnection>
#include <QLibraryInfo>
#include <QTranslator>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <malloc.h>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <system_error>

namespace app {

namespace {

using desktop::BusAnswer;

// How long the session bus may take to answer the handshake's first line.
constexpr std::chrono::milliseconds kBusPatience{1000};
// An address of a transport no D-Bus client knows: connecting fails at once.
constexpr const char* kNoBus = "disabled:";
// A thread's stack under an address-space limit.
constexpr std::size_t kSmallStack = 256 * 1024;

// Whether the session bus at `address` does not answer; says so on
// standard error.
bool sessionBusSilent(const std::string& address) {
    if (address.empty() || address == kNoBus || desktop::probeBus(address, kBusPatience) != BusAnswer::Silent) {
        return false;
    }
    std::fprintf(stderr,
                 "keytutor: the session bus at %s does not answer; starting without it (no accessibility for this "
                 "run)\n",
                 address.c_str());
    return true;
}

void useComposeInputContext() {
    setenv("QT_IM_MODULE", "compose", 1);
}

void installQtTranslations() {
    // The interface is Chinese under every locale, so Qt's own strings (a
    // line edit's context menu: 撤消, 复制, 粘贴, ...) are too. Without the
    // translations installed they stay English, as before.
    QCoreApplication::installTranslator(new QtStringsTranslator(QStringLiteral("qtbase_zh_CN"),
                                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                                                QCoreApplication::instance()));
}

// Whether the accessibility bus Qt's bridge would use, or the launcher it
// would ask for one on the session bus at `session`, does not answer (a
// silent session bus is not asked); says so on standard error.
bool accessibilityBusSilent(const std::string& session, bool sessionSilent) {
    // Where Qt's bridge takes the accessibility bus from, in its order: the
    // variable, the root window's property, the launcher on the session bus.
    std::string address;
    if (const char* set = std::getenv("AT_SPI_BUS_ADDRESS"); set != nullptr && *set != '\0') {
        address = set;
    } else {
        address = desktop::accessibilityBusFromX();
    }
    const bool sessionBus = !sessionSilent && !session.empty() && session != kNoBus;
    if (address.empty() && sessionBus &&
        desktop::askAccessibilityBus(session, kBusPatience, address) == BusAnswer::Silent) {
        std::fprintf(stderr,
                     "keytutor: the accessibility bus launcher on the session bus does not answer; starting without "
                     "it (no accessibility for this run)\n");
        return true;
    }
    if (address.empty() || address == kNoBus || desktop::probeBus(address, kBusPatience) != BusAnswer::Silent) {
        return false;
    }
    std::fprintf(stderr,
                 "keytutor: the accessibility bus at %s does not answer; starting without it (no accessibility for "
                 "this run)\n",
                 address.c_str());
    return true;
}

// `work` on a thread of its own; on the calling thread, when asked for its
// result, where none can be made (an address-space limit, say).
template <typename Work> auto beside(Work work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

// The buses probed. Where no session bus is named and libdbus would run
// dbus-launch to find one (`launchedBusLeftOut`), the one dbus-launch has
// registered with the X display, if any, is the session bus.
BusVerdict probeBuses(bool launchedBusLeftOut) {
    BusVerdict verdict;
    std::string session;
    if (launchedBusLeftOut) {
        verdict.sessionBusFromX = desktop::sessionBusFromX();
        session = verdict.sessionBusFromX;
    } else if (const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS"); named != nullptr) {
        session = named;
    }
    verdict.sessionSilent = sessionBusSilent(session);
    verdict.accessibilitySilent = accessibilityBusSilent(session, verdict.sessionSilent);
    return verdict;
}

// Whether Qt's platform leaves the environment alone while QApplication is
// made, so that the threads of prepareStartup (fontconfig and libdbus read
// the environment) may go on beside it. The X platform takes
// DESKTOP_STARTUP_ID out when a launcher set it; the Wayland one may set
// EGL_PLATFORM; others are not known here.
bool qtLeavesEnvironmentAlone(const std::string& commandLinePlatform) {
    const char* named = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = !commandLinePlatform.empty() ? commandLinePlatform : (named != nullptr ? named : "");
    const bool x = platform.empty() ? !desktop::waylandChosen() : platform == "xcb";
    return x && std::getenv("DESKTOP_STARTUP_ID") == nullptr;
}

// Where libdbus would find a session bus only by running dbus-launch (no
// bus named, none at its default place), the program does not let it: a
// fork and exec on Qt's D-Bus thread at start-up, and where dbus-launch
// finds no bus registered with the X display, a bus daemon started for it
// that outlives the program, for nothing the program uses. The bus it
// would have found is looked up on the X display instead (probeBuses).
// True when so.
bool leaveOutLaunchedSessionBus() {
    if (!desktop::sessionBusOnlyByLaunching(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"))) {
        return false;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    return true;
}

} // namespace

void fitAddressSpaceLimit() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return;
    }
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, kSmallStack);
    pthread_setattr_default_np(&small);
    pthread_attr_destroy(&small);
    // malloc gives a thread that allocates while another holds the main
    // arena an arena of its own, and reserves 64 MiB of address space for
    // each: the first start-up thread to get one left too little for Qt's
    // platform plug-in (an abort) or for mapping a font file (the own fonts
    // left out).
    mallopt(M_ARENA_MAX, 1);
}

Startup prepareStartup(const std::string& commandLinePlatform) {
    // What the environment is to say is set before the threads start:
    // fontconfig and libdbus read it there, and setenv is not safe while
    // another thread does.
    useComposeInputContext();
    const bool launchedBusLeftOut = leaveOutLaunchedSessionBus();
    // The own font set is read and the buses are probed (each about a
    // millisecond, more on a desktop with a session bus) beside each other
    // and, where Qt leaves the environment alone, beside QApplication being
    // made: Qt's bridge first asks the session bus when the first widget
    // is shown. What the probes decide is set once both are done.
    Startup startup{beside(look::PreparedFontSet::prepare),
                    beside([launchedBusLeftOut] { return probeBuses(launchedBusLeftOut); })};
    if (!qtLeavesEnvironmentAlone(commandLinePlatform)) {
        finishStartup(startup);
    }
    return startup;
}

void finishStartup(Startup& startup) {
    if (!startup.fonts.valid()) {
        return; // finished already, before QApplication
    }
    look::PreparedFontSet ownFonts = startup.fonts.get();
    const BusVerdict buses = startup.buses.get();
    // Qt's threads read the environment under Qt's lock, which qputenv
    // takes; no other thread reads it now.
    if (buses.sessionSilent) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    } else if (!buses.sessionBusFromX.empty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(buses.sessionBusFromX));
    }
    if (buses.accessibilitySilent) {
        // The variable overrides every other place Qt's bridge looks.
        qputenv("AT_SPI_BUS_ADDRESS", kNoBus);
    }
    if (!ownFonts.use()) {
        // The system's fonts, as fontconfig would have chosen them: say so
        // where none of them can show the window's Chinese.
        if (const std::string missing = look::chineseFaceMissing(); !missing.empty()) {
            std::fprintf(stderr, "keytutor: %s\n", missing.c_str());
        }
    }
}

std::future<void> connectSessionBusBeside() {
    return beside([] { QDBusConnection::sessionBus(); });
}

void useOwnFonts() {
    look::useOwnFontSet();
}

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.keytutor"));
    installQtTranslations();
    // The menu bar is part of the window (its fixed size is the client area
    // under it), also on a desktop with a menu bar of its own; and the
    // window's construction does not wait for the session bus to say
    // whether the desktop has one.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    look::applyClassicLook();
}

void returnFreedMemory() {
    look::FontFileStream::dropBlocks();
    malloc_trim(0);
}

} // namespace app
