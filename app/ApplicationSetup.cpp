#include "app/ApplicationSetup.h"

#include "look/core/OwnFontSet.h"

#include "desktop/core/DisplayCheck.h"
#include "desktop/core/SessionBusProbe.h"
#include "look/ApplicationLook.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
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

// Whether DBUS_SESSION_BUS_ADDRESS names a bus that does not answer; says so
// on standard error. Reads the environment only.
bool sessionBusSilent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') {
        return false;
    }
    if (desktop::probeBus(address, kBusPatience) != BusAnswer::Silent) {
        return false;
    }
    std::fprintf(stderr,
                 "keytutor: the session bus at %s does not answer; starting without it (no accessibility for this "
                 "run)\n",
                 address);
    return true;
}

void fitThreadStacks() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return;
    }
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, kSmallStack);
    pthread_setattr_default_np(&small);
    pthread_attr_destroy(&small);
}

void useComposeInputContext() {
    setenv("QT_IM_MODULE", "compose", 1);
}

void installQtTranslations() {
    // The interface is Chinese under every locale, so Qt's own strings (a
    // line edit's context menu: 撤消, 复制, 粘贴, ...) are too. Without the
    // translations installed they stay English, as before.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

// Whether the accessibility bus Qt's bridge would use, or the launcher it
// would ask for one, does not answer (a silent session bus is not asked);
// says so on standard error. Reads the environment only.
bool accessibilityBusSilent(bool sessionSilent) {
    // Where Qt's bridge takes the accessibility bus from, in its order: the
    // variable, the root window's property, the launcher on the session bus.
    std::string address;
    if (const char* set = std::getenv("AT_SPI_BUS_ADDRESS"); set != nullptr && *set != '\0') {
        address = set;
    } else {
        address = desktop::accessibilityBusFromX();
    }
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool sessionBus =
        !sessionSilent && session != nullptr && *session != '\0' && std::strcmp(session, kNoBus) != 0;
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

// The own font set, prepared on a thread of its own; on the calling thread
// when none can be made (an address-space limit, say).
std::future<look::PreparedFontSet> prepareOwnFonts() {
    try {
        return std::async(std::launch::async, look::PreparedFontSet::prepare);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, look::PreparedFontSet::prepare);
    }
}

} // namespace

void prepareStartup() {
    fitThreadStacks();
    // The own font set is read on another thread while the buses are probed
    // (each about a millisecond, more on a desktop with a session bus). The
    // probes only read the environment meanwhile: what they decide is set
    // once that thread is done, since fontconfig reads the environment and
    // setenv is not safe while another thread does.
    std::future<look::PreparedFontSet> fonts = prepareOwnFonts();
    const bool sessionSilent = sessionBusSilent();
    const bool accessibilitySilent = accessibilityBusSilent(sessionSilent);
    look::PreparedFontSet ownFonts = fonts.get();
    if (sessionSilent) {
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    }
    if (accessibilitySilent) {
        // The variable overrides every other place Qt's bridge looks.
        setenv("AT_SPI_BUS_ADDRESS", kNoBus, 1);
    }
    useComposeInputContext();
    if (!ownFonts.use()) {
        // The system's fonts, as fontconfig would have chosen them: say so
        // where none of them can show the window's Chinese.
        if (const std::string missing = look::chineseFaceMissing(); !missing.empty()) {
            std::fprintf(stderr, "keytutor: %s\n", missing.c_str());
        }
    }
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

} // namespace app
