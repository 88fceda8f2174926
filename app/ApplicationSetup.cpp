#include "app/ApplicationSetup.h"

#include "look/core/OwnFontSet.h"

#include "desktop/core/DisplayCheck.h"
#include "desktop/core/SessionBusProbe.h"
#include "look/ClassicScheme.h"
#include "look/ClassicStyle.h"
#include "look/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QToolTip>
#include <QTranslator>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/resource.h>

namespace app {

namespace {

using desktop::BusAnswer;

// How long the session bus may take to answer the handshake's first line.
constexpr std::chrono::milliseconds kBusPatience{1000};
// An address of a transport no D-Bus client knows: connecting fails at once.
constexpr const char* kNoBus = "disabled:";
// A thread's stack under an address-space limit.
constexpr std::size_t kSmallStack = 256 * 1024;

} // namespace

void leaveOutSilentSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') {
        return;
    }
    if (desktop::probeBus(address, kBusPatience) != BusAnswer::Silent) {
        return;
    }
    std::fprintf(stderr,
                 "keytutor: the session bus at %s does not answer; starting without it (no accessibility for this "
                 "run)\n",
                 address);
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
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

void useOwnFonts() {
    look::useOwnFontSet();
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

void leaveOutSilentAccessibilityBus() {
    // Where Qt's bridge takes the accessibility bus from, in its order: the
    // variable, the root window's property, the launcher on the session bus.
    std::string address;
    if (const char* set = std::getenv("AT_SPI_BUS_ADDRESS"); set != nullptr && *set != '\0') {
        address = set;
    } else {
        address = desktop::accessibilityBusFromX();
    }
    const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool sessionBus = session != nullptr && *session != '\0' && std::strcmp(session, kNoBus) != 0;
    if (address.empty() && sessionBus &&
        desktop::askAccessibilityBus(session, kBusPatience, address) == BusAnswer::Silent) {
        std::fprintf(stderr,
                     "keytutor: the accessibility bus launcher on the session bus does not answer; starting without "
                     "it (no accessibility for this run)\n");
        setenv("AT_SPI_BUS_ADDRESS", kNoBus, 1);
        return;
    }
    if (address.empty() || address == kNoBus || desktop::probeBus(address, kBusPatience) != BusAnswer::Silent) {
        return;
    }
    std::fprintf(stderr,
                 "keytutor: the accessibility bus at %s does not answer; starting without it (no accessibility for "
                 "this run)\n",
                 address.c_str());
    // The variable overrides every other place Qt's bridge looks.
    setenv("AT_SPI_BUS_ADDRESS", kNoBus, 1);
}

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.keytutor"));
    installQtTranslations();
    // The classic style draws a check mark on the checked menu item only.
    QApplication::setStyle(new look::ClassicStyle);
    // After the style, which would otherwise bring its own palette: the
    // classic scheme's button face and navy selection for what Qt draws.
    QApplication::setPalette(look::classicSchemePalette());
    look::installFontSubstitutions();
    // The hover hints are the program's Song text too, solid like the labels.
    QToolTip::setFont(look::songFont(12));
}

} // namespace app
