// SessionBusProbe: whether a D-Bus session bus answers, asked before the
// application object exists.
//
// Qt's accessibility bridge connects to the session bus while the
// application starts and waits without a timeout; a bus that accepts the
// connection and never answers keeps the window from ever appearing. The
// probe connects to the bus itself and opens the D-Bus handshake (the NUL
// byte and "AUTH EXTERNAL <uid>"): any reply, even a refusal or a closed
// connection, means the bus is alive; silence until the deadline means it
// hangs.
//
// Addresses are tried in order, as a D-Bus client does: the first one that
// accepts a connection decides. It knows the transports a client connects
// with over a socket: unix (path, abstract) and tcp (host, port). Other
// transports (autolaunch, launchd, unixexec, nonce-tcp ...) are not probed.
//
// Plain C++ and POSIX sockets: no Qt.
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

} // namespace desktop
