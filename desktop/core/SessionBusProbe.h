// SessionBusProbe: whether a D-Bus session bus answers, asked before the
// application object exists.
//
// Qt's accessibility bridge connects to the session bus while the
// application starts and waits without a timeout; a bus that accepts the
// connection and never answers keeps the window from ever appearing. The
// probe makes a private connection of its own with libdbus-1 (which Qt's
// D-Bus module links anyway) and says Hello: any reply, even a refused
// handshake or a closed connection, means the bus is alive; silence until
// the deadline means it hangs. Every call has the deadline as its timeout,
// and the whole exchange runs on a thread of its own that is left behind
// should libdbus's connect outlast it (it has no timeout).
//
// Addresses are tried in order, as a D-Bus client does: the first one that
// accepts a connection decides. Only the transports a client connects with
// over a socket are probed, unix (path, abstract) and tcp (host, port):
// others (autolaunch, launchd, unixexec, nonce-tcp ...) would find a bus by
// starting or running programs.
//
// Plain C++ over libdbus-1: no Qt.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace desktop {

enum class BusAnswer {
    Answers,     // it replied (or closed the connection): no hang
    Silent,      // it accepted a connection and said nothing until the deadline
    Unreachable, // no address accepted a connection: clients fail at once
    NotProbed,   // no address of a transport the probe knows
};

BusAnswer probeBus(std::string_view addresses, std::chrono::milliseconds timeout);

// Asks the session bus at `sessionAddresses` for the address of the
// accessibility bus (org.a11y.Bus.GetAddress, as Qt's bridge does), within
// `timeout` in all, of a launcher that runs: one the bus would first have
// to start is not waited for (no auto-start). Answers: `address` holds it
// (empty when no launcher runs, or the bus refused); Silent: the bus or
// the running launcher said nothing in time.
BusAnswer askAccessibilityBus(std::string_view sessionAddresses, std::chrono::milliseconds timeout,
                              std::string& address);

// Whether libdbus, asked for the session bus, would find one only by
// running dbus-launch (its "autolaunch:" default, which looks for a bus
// registered with the X display and starts a bus daemon where none is):
// no address in `sessionAddresses` (DBUS_SESSION_BUS_ADDRESS) and no
// socket of this user at `runtimeDir`/bus (XDG_RUNTIME_DIR), the place
// libdbus looks first. Looks at the file system only.
bool sessionBusOnlyByLaunching(const char* sessionAddresses, const char* runtimeDir);

} // namespace desktop
