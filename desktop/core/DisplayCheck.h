// DisplayCheck: whether there is a display to show the window on, asked
// before the application object exists, so that a start without one says
// so in one line and exits 1 instead of Qt's abort (and core dump).
//
// A platform named with -platform or in QT_QPA_PLATFORM (a name, or a list
// of them that Qt tries in turn) must be one of Qt's plug-ins installed
// here and able to start: xcb an X display that takes the connection,
// wayland a compositor that answers. Where Qt would connect to a Wayland
// compositor (QT_QPA_PLATFORM=wayland, or a Wayland session), the
// compositor must answer its first request within 1.5 s, or the program
// falls back to the X display, or says that it does not answer (Qt would
// wait in its first roundtrip for good). Otherwise the program needs an X
// server in DISPLAY that accepts a connection (asked as Qt asks, with the
// authority it finds, within 1.5 s), or a Wayland compositor at
// WAYLAND_DISPLAY; with Wayland only, Qt would still pick its X11
// platform, so the Wayland one is named. Where one cannot start, Qt would
// abort.
//
// Plain C++, POSIX sockets, libxcb and libwayland-client: no Qt.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct DisplayProblem {
    std::string what; // "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)", ...
};

// What keeps the window from being shown, or nothing. May set
// QT_QPA_PLATFORM=wayland for a Wayland-only session, or xcb when the
// Wayland compositor Qt would use does not answer and an X display does;
// then `notice` gets the line that says so.
// `commandLinePlatform` is the value of -platform (empty without it),
// `qtPlugins` Qt's plug-in folder.
std::optional<DisplayProblem> checkDisplay(const std::string& commandLinePlatform, const std::string& qtPlugins,
                                           std::string* notice = nullptr);

// The one line for standard error, with how to run the program anyway.
std::string describe(const DisplayProblem& problem, const char* program);

// Whether Qt is going to connect to a Wayland compositor: named as the
// platform (QT_QPA_PLATFORM, which checkDisplay sets for a Wayland-only
// session), or a Wayland session's default.
bool waylandChosen();

// The size in pixels of the X screen checkDisplay asked and that took the
// connection (its root window: also where Qt sees no output with a mode,
// and reports a screen of no size); nothing where none was asked.
struct ScreenPixels {
    int width;
    int height;
};
std::optional<ScreenPixels> xScreenSize();

// Whether the Wayland compositor checkDisplay asked draws windows' title
// bars when a client asks (it offers xdg-decoration); nothing where no
// compositor answered it (an X session, or a platform named on the command
// line). Where it does not, Qt draws a title bar of its own.
std::optional<bool> compositorDrawsTitleBars();

// The accessibility bus address an X session publishes on its root window
// (the AT_SPI_BUS property), as Qt's bridge reads it on X; empty when there
// is none, no X display answers, or Qt is going to use Wayland (where the
// bridge does not look there, and no X server is touched).
std::string accessibilityBusFromX();

// The address of a session bus that dbus-launch registered with the X
// display (the window owning the selection _DBUS_SESSION_BUS_SELECTION_,
// the user's name, _, this machine's D-Bus id; its
// _DBUS_SESSION_BUS_ADDRESS property), as libdbus finds one where no bus
// is named, without running dbus-launch; empty when none is registered,
// no X display answers, or Qt is going to use Wayland.
std::string sessionBusFromX();

} // namespace desktop
