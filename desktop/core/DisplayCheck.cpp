#include "desktop/core/DisplayCheck.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace desktop {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A socket connected to the unix socket at `path` (in the abstract
// namespace with `abstract`), or -1.
int openUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return -1;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool connectsUnix(const std::string& path, bool abstract) {
    const int fd = openUnix(path, abstract);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

bool connectsTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool ok = false;
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd >= 0) {
            ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
            close(fd);
        }
    }
    freeaddrinfo(found);
    return ok;
}

// Whether the X server that `display` names ([host]:number[.screen], or a
// socket path as launchd and some sessions give) accepts a connection.
bool xServerAnswers(const std::string& display) {
    if (!display.empty() && display.front() == '/') {
        return connectsUnix(display.substr(0, display.rfind(':')), false) || connectsUnix(display, false);
    }
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || n < 0) {
        return false;
    }
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return connectsUnix(path, true) || connectsUnix(path, false);
    }
    return connectsTcp(host, 6000 + static_cast<int>(n));
}

// How long a Wayland compositor may take to answer the first request.
constexpr std::chrono::milliseconds kCompositorPatience{1500};

enum class Compositor { Answers, Silent, Absent };

// Connects to the compositor at `path` and sends it wl_display.sync, the
// request a client's first roundtrip makes: any answer within the patience
// means it is alive; a socket nobody listens on is absent.
Compositor probeCompositor(const std::string& path) {
    const int fd = openUnix(path, false);
    if (fd < 0) {
        return Compositor::Absent;
    }
    // Object 1 (wl_display), opcode 0 (sync), 12 bytes, new callback id 2;
    // the wire is in the host's byte order.
    const std::uint32_t sync[3] = {1, (12U << 16) | 0U, 2};
    Compositor answer = Compositor::Silent;
    if (send(fd, sync, sizeof(sync), MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof(sync))) {
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(kCompositorPatience.count())) > 0) {
            answer = Compositor::Answers; // the callback's done, an error, or a hang-up: not silent
        }
    }
    close(fd);
    return answer;
}

std::string waylandSocket(const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime != nullptr ? runtime : "/nonexistent") + "/" + name;
}

std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// Whether Qt is going to connect to a Wayland compositor: named as the
// platform, or a Wayland session's default.
bool waylandChosen() {
    const std::string platform = envOr("QT_QPA_PLATFORM", "");
    if (!platform.empty()) {
        return platform.rfind("wayland", 0) == 0;
    }
    return envOr("XDG_SESSION_TYPE", "") == "wayland" && isSet("WAYLAND_DISPLAY");
}

} // namespace

std::optional<DisplayProblem> checkDisplay(bool platformNamed, std::string* notice) {
    if (platformNamed || isSet("WAYLAND_SOCKET")) {
        return std::nullopt;
    }
    if (waylandChosen()) {
        // A compositor that accepts and never answers would hold Qt in its
        // first roundtrip for good: fall back to X, or say so.
        const std::string name = envOr("WAYLAND_DISPLAY", "wayland-0");
        if (probeCompositor(waylandSocket(name)) != Compositor::Silent) {
            return std::nullopt;
        }
        const std::string what = "the Wayland compositor at WAYLAND_DISPLAY=" + name + " does not answer";
        if (isSet("DISPLAY") && xServerAnswers(std::getenv("DISPLAY"))) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            if (notice != nullptr) {
                *notice = "keytutor: " + what + "; using the X display DISPLAY=" + std::getenv("DISPLAY");
            }
            return std::nullopt;
        }
        return DisplayProblem{what};
    }
    if (isSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    const bool x = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (!x && !wayland) {
        return DisplayProblem{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    if (!x) {
        const std::string name = std::getenv("WAYLAND_DISPLAY");
        switch (probeCompositor(waylandSocket(name))) {
        case Compositor::Absent:
            return DisplayProblem{"no Wayland compositor at WAYLAND_DISPLAY=" + name};
        case Compositor::Silent:
            return DisplayProblem{"the Wayland compositor at WAYLAND_DISPLAY=" + name + " does not answer"};
        case Compositor::Answers:
            break;
        }
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return std::nullopt;
    }
    if (!wayland) {
        const std::string display = std::getenv("DISPLAY");
        if (!xServerAnswers(display)) {
            return DisplayProblem{"cannot reach the X display DISPLAY=" + display};
        }
    }
    return std::nullopt;
}

std::string accessibilityBusFromX() {
    // A display that does not answer makes xcb_connect fail at once.
    if (!isSet("DISPLAY")) {
        return {};
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    std::string address;
    if (xcb_connection_has_error(connection) == 0) {
        static constexpr char kName[] = "AT_SPI_BUS";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(kName) - 1, kName), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        if (atom != nullptr && atom->atom != XCB_ATOM_NONE && screen != nullptr) {
            xcb_get_property_reply_t* property = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
                nullptr);
            if (property != nullptr) {
                address.assign(static_cast<const char*>(xcb_get_property_value(property)),
                               static_cast<std::size_t>(xcb_get_property_value_length(property)));
                std::free(property);
            }
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return address;
}

std::string describe(const DisplayProblem& problem, const char* program) {
    return "keytutor: " + problem.what +
           "; start it from a desktop session, or show it over VNC: QT_QPA_PLATFORM=vnc " + program +
           " (then connect a VNC viewer to localhost:5900)";
}

} // namespace desktop
