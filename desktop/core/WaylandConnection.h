// WaylandConnection: a client's own connection to a Wayland compositor
// (libwayland-client, opened when the first one is made:
// WaylandClientLibrary), beside Qt's, whose first roundtrip (the registry,
// then wl_display.sync) has a bound: requests are flushed without blocking
// and answers read only when poll says they are there, so no call waits
// past the patience given, however the compositor behaves.
//
// Limits: one thread uses it; after a roundtrip that did not finish, the
// connection is of no further use (close it).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_proxy;
struct wl_registry;

namespace desktop {

class WaylandClientLibrary;

class WaylandConnection {
public:
    enum class Outcome {
        Answers, // the roundtrip ended (or the compositor hung up or sent an error)
        Silent,  // connected, and no answer within the patience
        Absent,  // no compositor listens at the socket (or libwayland-client is missing)
    };
    struct Global {
        std::uint32_t name;
        std::string interface;
        std::uint32_t version;
    };

    // Connects to the socket at `path` and makes the first roundtrip.
    WaylandConnection(const std::string& path, std::chrono::milliseconds patience);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    Outcome outcome() const { return outcome_; }
    // The compositor's globals, when the roundtrip ended with its answer.
    const std::vector<Global>& globals() const { return globals_; }
    bool offers(const char* interface) const;
    // Binds the global of `interface` at `version` (at most what it offers);
    // null where it is not offered or the roundtrip did not end.
    wl_proxy* bind(const wl_interface& interface, std::uint32_t version);
    // Sends what was asked without blocking, and reads (and drops) what the
    // compositor sent meanwhile; false once the connection is broken.
    bool flush();

    // The socket of WAYLAND_DISPLAY (a name under XDG_RUNTIME_DIR, or a path).
    static std::string socketPath(const std::string& display);

private:
    void roundtrip(std::chrono::milliseconds patience);

    const WaylandClientLibrary* wayland_ = nullptr;
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::vector<Global> globals_;
    Outcome outcome_ = Outcome::Absent;
};

} // namespace desktop
