// ApplicationSetup: start-up around QApplication.
//
// fitAddressSpaceLimit (first, before any thread starts): under an
// address-space limit (ulimit -v), small thread stacks and one malloc arena
// for every thread, so that what the program maps still fits.
// prepareStartup (before QApplication): a session bus or accessibility bus that does not
// answer within a second is left out for the run, said in one line; where
// libdbus would run dbus-launch to find a session bus, it does not (the
// bus dbus-launch registered with the X display is used, where there is
// one); Qt's compose input context whatever QT_IM_MODULE says; the own
// font set. The font set and the bus probes run on threads of their own,
// beside QApplication being made where Qt's platform leaves the
// environment alone meanwhile (else they are finished before it returns).
// finishStartup (after QApplication, before the first widget is made)
// waits for them, leaves out the buses found silent and makes the font set
// fontconfig's; where it cannot, says so if no installed font shows
// Chinese.
// configureApplication (after it, before the window): the program's names,
// the classic style and palette, the font substitutions, Qt's strings in
// Chinese. useOwnFonts: the own font set alone (tests call it).
//
// connectSessionBusBeside (after finishStartup): the session bus
// connection Qt's accessibility bridge makes when the first widget is
// shown, which the window would wait for, made now on a thread of its own
// while the window is built. Its result is to be waited for before the
// application object goes.
//
// returnFreedMemory (once the first frame is up and the views behind it
// built): the memory start-up freed, given back to the system. malloc
// keeps what is freed for reuse (the start-up threads' arenas, what their
// work left behind): memory the program would otherwise hold for the
// whole run. The blocks the font files were read through go too (about
// 0.13 MB): the first frame's glyphs are loaded, and a face reads a block
// again when it needs one.
//
// Why each of these: docs/investigations.md, "Start-up".
#pragma once

#include "look/core/OwnFontSet.h"

#include <future>
#include <string>

namespace app {

// What the bus probes found.
struct BusVerdict {
    bool sessionSilent = false;
    bool accessibilitySilent = false;
    // The session bus dbus-launch registered with the X display, where
    // none was named (else empty).
    std::string sessionBusFromX;
};

// What prepareStartup leaves running.
struct Startup {
    std::future<look::PreparedFontSet> fonts;
    std::future<BusVerdict> buses;
};

void fitAddressSpaceLimit();
// `commandLinePlatform`: Qt's -platform, or empty.
Startup prepareStartup(const std::string& commandLinePlatform);
void finishStartup(Startup& startup);
std::future<void> connectSessionBusBeside();
void useOwnFonts();
void configureApplication();
void returnFreedMemory();

} // namespace app
