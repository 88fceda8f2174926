/*
 * Finds out whether a display can be reached by connecting to its socket and closing the
 * connection again. checkDisplay reads the environment, chooses X or Wayland and returns a
 * problem, which describe turns into the message for the user, or nothing. With Wayland alone it
 * also sets QT_QPA_PLATFORM, so it has to run before Qt picks its platform plug-in.
 */
#include "app/DisplayCheck.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace app {

namespace {

// A variable that is set but empty counts as unset.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool connectsUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // The zeroed struct supplies the closing zero of a path, and >= keeps a byte free for it. An
    // abstract name has its zero byte in front instead, hence the offset.
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    // The exact length matters for an abstract name, where trailing zeros would count as part of
    // it and name another socket.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return ok;
}

bool connectsTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool ok = false;
    // A host may resolve to several addresses, IPv6 and IPv4 for instance; the first that accepts
    // ends the loop.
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
        // For /tmp/dir/x:0 the socket /tmp/dir/x is tried first, then the whole string, since the
        // colon may belong to the file name.
        return connectsUnix(display.substr(0, display.rfind(':')), false) || connectsUnix(display, false);
    }
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string host = display.substr(0, colon);
    // In localhost:10.0 the colon is at 9 and the dot at 12, so two characters, "10", are taken,
    // which gives port 6010. Without a dot the count is huge and substr stops at the end.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    // strtol turns an empty string into 0 with *end at the closing zero, so emptiness needs its
    // own test.
    if (number.empty() || *end != '\0' || n < 0) {
        return false;
    }
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return connectsUnix(path, true) || connectsUnix(path, false);
    }
    return connectsTcp(host, 6000 + static_cast<int>(n));
}

std::string waylandSocket(const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime != nullptr ? runtime : "/nonexistent") + "/" + name;
}

} // namespace

std::optional<DisplayProblem> checkDisplay(bool platformNamed) {
    if (platformNamed || isSet("QT_QPA_PLATFORM")) {
        return std::nullopt;
    }
    const bool x = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (!x && !wayland) {
        return DisplayProblem{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    if (!x) {
        const std::string name = std::getenv("WAYLAND_DISPLAY");
        if (!connectsUnix(waylandSocket(name), false)) {
            return DisplayProblem{"no Wayland compositor at WAYLAND_DISPLAY=" + name};
        }
        // Overwriting (the 1) matters: the variable may exist but be empty, which isSet took as
        // unset.
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return std::nullopt;
    }
    if (!wayland) {
        const std::string display = std::getenv("DISPLAY");
        if (!xServerAnswers(display)) {
            return DisplayProblem{"cannot reach the X display DISPLAY=" + display};
        }
    }
    // With both variables set neither server is probed, and the choice stays with Qt.
    return std::nullopt;
}

std::string describe(const DisplayProblem& problem, const char* program) {
    return "keytutor: " + problem.what +
           "; start it from a desktop session, or show it over VNC: QT_QPA_PLATFORM=vnc " + program +
           " (then connect a VNC viewer to localhost:5900)";
}

} // namespace app
