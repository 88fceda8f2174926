#include "desktop/core/DisplayCheck.h"

#include "desktop/core/LeftBehindThread.h"
#include "desktop/core/UnixSocket.h"
#include "desktop/core/WaylandConnection.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <future>
#include <iterator>
#include <memory>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace desktop {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool connectsUnix(const std::string& path, bool abstract) {
    const int fd = connectUnix(path, abstract);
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

// How long a Wayland compositor may take to answer the first request, and
// an X server to set up a connection.
constexpr std::chrono::milliseconds kCompositorPatience{1500};
constexpr std::chrono::milliseconds kXPatience{1500};
// The fewest bits of colour a screen may have for Qt to draw on it.
constexpr int kLeastDepth = 16;

enum class XConnection { Accepted, Refused, Silent };

// What the X server said: whether it took the connection, and the depth of
// the screen's root window (the one Qt draws with).
struct XAnswer {
    bool accepted = false;
    int depth = 0;
    int width = 0; // the root window's size in pixels
    int height = 0;
};

// The size of the root window of the X screen last asked, where one took
// the connection.
std::optional<ScreenPixels> xRoot;

// One ask of the X server, shared by the asking thread and the one waiting.
struct XAsk {
    std::string display;
    std::promise<XAnswer> answer;
    int reasonPipe = -1; // where libxcb writes the server's reason for a refusal
};

void askOnce(XAsk& ask) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(ask.display.c_str(), &screen);
    XAnswer answer;
    answer.accepted = xcb_connection_has_error(connection) == 0;
    if (answer.accepted) {
        xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screen && roots.rem > 0; ++i) {
            xcb_screen_next(&roots);
        }
        if (roots.rem > 0) {
            answer.depth = roots.data->root_depth;
            answer.width = roots.data->width_in_pixels;
            answer.height = roots.data->height_in_pixels;
        }
    }
    xcb_disconnect(connection);
    ask.answer.set_value(answer);
}

// Reads what is in `fd` now, without waiting, as one line.
std::string drained(int fd) {
    std::string text;
    char buffer[256];
    pollfd ready{fd, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

// Asks the X server for a connection as Qt will (xcb_connect, with the
// authority it finds: XAUTHORITY or ~/.Xauthority). A server that takes the
// socket but refuses the client (no authority) makes Qt abort; one that
// never sends its setup would hold it for good. xcb_connect waits for the
// setup without a bound, so it runs on a thread that is left behind if the
// server stays silent. libxcb writes a refusal's reason to standard
// error; it is caught and handed back in `reason`, for the one line.
XConnection askXServer(const std::string& display, std::string& reason, int& depth) {
    auto ask = std::make_shared<XAsk>();
    ask->display = display;
    std::future<XAnswer> accepted = ask->answer.get_future();
    int pipeFds[2] = {-1, -1};
    const int savedError = dup(STDERR_FILENO);
    if (savedError >= 0 && pipe(pipeFds) == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[1]);
    }
    runLeftBehind([ask] { askOnce(*ask); }); // without a thread, here (the socket did answer)
    const bool answered = accepted.wait_for(kXPatience) == std::future_status::ready;
    if (savedError >= 0) {
        dup2(savedError, STDERR_FILENO);
        close(savedError);
    }
    if (pipeFds[0] >= 0) {
        reason = drained(pipeFds[0]);
        close(pipeFds[0]);
    }
    if (!answered) {
        return XConnection::Silent;
    }
    const XAnswer answer = accepted.get();
    depth = answer.depth;
    if (answer.accepted && answer.width > 0 && answer.height > 0) {
        xRoot = ScreenPixels{answer.width, answer.height};
    }
    return answer.accepted ? XConnection::Accepted : XConnection::Refused;
}

// What keeps the X display in DISPLAY from taking the window, or nothing.
std::optional<DisplayProblem> xDisplayProblem(const std::string& display) {
    if (!xServerAnswers(display)) {
        return DisplayProblem{"cannot reach the X display DISPLAY=" + display};
    }
    std::string reason;
    int depth = 0;
    switch (askXServer(display, reason, depth)) {
    case XConnection::Accepted:
        // Qt draws nothing but black on a screen of fewer colours (no
        // painting into an 8-bit colour map), with a warning a paint.
        if (depth > 0 && depth < kLeastDepth) {
            return DisplayProblem{"the X display DISPLAY=" + display + " has " + std::to_string(depth) +
                                  "-bit colour; the program needs at least " + std::to_string(kLeastDepth) + " bits"};
        }
        return std::nullopt;
    case XConnection::Refused:
        return DisplayProblem{"the X display DISPLAY=" + display + " refuses the connection (" +
                              (reason.empty() ? std::string() : reason + "; ") + "is XAUTHORITY set?)"};
    case XConnection::Silent:
        return DisplayProblem{"the X display DISPLAY=" + display + " does not answer"};
    }
    return std::nullopt;
}

using Compositor = WaylandConnection::Outcome;

// Whether the last compositor that answered the probe offers to draw
// windows' title bars (xdg-decoration, the one Qt asks for).
std::optional<bool> decorationsOffered;

// The first roundtrip a client makes, with the patience: any answer within
// it means the compositor is alive; a socket nobody listens on is absent.
Compositor probeCompositor(const std::string& path) {
    const WaylandConnection connection(path, kCompositorPatience);
    if (connection.outcome() == Compositor::Answers && !connection.globals().empty()) {
        decorationsOffered = connection.offers("zxdg_decoration_manager_v1");
    }
    return connection.outcome();
}

std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

} // namespace

std::optional<ScreenPixels> xScreenSize() {
    return xRoot;
}

std::optional<bool> compositorDrawsTitleBars() {
    return decorationsOffered;
}

bool waylandChosen() {
    const std::string platform = envOr("QT_QPA_PLATFORM", "");
    if (!platform.empty()) {
        return platform.rfind("wayland", 0) == 0;
    }
    return envOr("XDG_SESSION_TYPE", "") == "wayland" && isSet("WAYLAND_DISPLAY");
}

namespace {

// Qt's platform plug-ins by the names a user gives them, and their files.
struct PlatformPlugin {
    const char* name;
    const char* file;
};
constexpr PlatformPlugin kPlatformPlugins[] = {
    {"xcb", "libqxcb.so"},
    {"wayland", "libqwayland-generic.so"},
    {"wayland-egl", "libqwayland-egl.so"},
    {"offscreen", "libqoffscreen.so"},
    {"minimal", "libqminimal.so"},
    {"minimalegl", "libqminimalegl.so"},
    {"vnc", "libqvnc.so"},
    {"eglfs", "libqeglfs.so"},
    {"linuxfb", "libqlinuxfb.so"},
    {"vkkhrdisplay", "libqvkkhrdisplay.so"},
};
static_assert(std::size(kPlatformPlugins) == 10, "the platform plug-ins of Qt 6.4");

// What keeps the compositor at WAYLAND_DISPLAY=`display` from taking the
// window: none there, or one that does not answer; or nothing.
std::optional<DisplayProblem> compositorProblem(const std::string& display) {
    switch (probeCompositor(WaylandConnection::socketPath(display))) {
    case Compositor::Absent:
        return DisplayProblem{"no Wayland compositor at WAYLAND_DISPLAY=" + display};
    case Compositor::Silent:
        return DisplayProblem{"the Wayland compositor at WAYLAND_DISPLAY=" + display + " does not answer"};
    case Compositor::Answers:
        break;
    }
    return std::nullopt;
}

bool exists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

// Whether the plug-in file of `name` is where Qt looks for it: the folder
// named by QT_QPA_PLATFORM_PLUGIN_PATH, the platforms folder of each entry
// of QT_PLUGIN_PATH, and Qt's own.
bool pluginInstalled(const PlatformPlugin& plugin, const std::string& qtPlugins) {
    std::vector<std::string> folders;
    if (isSet("QT_QPA_PLATFORM_PLUGIN_PATH")) {
        folders.emplace_back(std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    }
    if (isSet("QT_PLUGIN_PATH")) {
        const std::string paths = std::getenv("QT_PLUGIN_PATH");
        for (std::size_t at = 0; at <= paths.size();) {
            const std::size_t end = std::min(paths.find(':', at), paths.size());
            if (end > at) {
                folders.push_back(paths.substr(at, end - at) + "/platforms");
            }
            at = end + 1;
        }
    }
    folders.push_back(qtPlugins + "/platforms");
    return std::any_of(folders.begin(), folders.end(),
                       [&plugin](const std::string& folder) { return exists(folder + "/" + plugin.file); });
}

// What keeps the one platform `name` from starting, or nothing.
std::optional<DisplayProblem> platformProblem(const std::string& name, const std::string& qtPlugins) {
    const auto* plugin = std::find_if(std::begin(kPlatformPlugins), std::end(kPlatformPlugins),
                                      [&name](const PlatformPlugin& p) { return name == p.name; });
    if (plugin == std::end(kPlatformPlugins) || !pluginInstalled(*plugin, qtPlugins)) {
        std::string known;
        for (const PlatformPlugin& p : kPlatformPlugins) {
            if (pluginInstalled(p, qtPlugins)) {
                known += (known.empty() ? "" : ", ") + std::string(p.name);
            }
        }
        return DisplayProblem{"Qt has no platform \"" + name + "\" here (it has " + known + ")"};
    }
    if (name == "xcb") {
        if (!isSet("DISPLAY")) {
            return DisplayProblem{"the X platform (xcb) needs an X display, and DISPLAY is not set"};
        }
        return xDisplayProblem(std::getenv("DISPLAY"));
    }
    if (name.rfind("wayland", 0) == 0 && !isSet("WAYLAND_SOCKET")) {
        return compositorProblem(envOr("WAYLAND_DISPLAY", "wayland-0"));
    }
    return std::nullopt;
}

// What keeps every platform of `asked` (Qt's "name:options", or a list of
// them by ";" that Qt tries in turn) from starting, or nothing.
std::optional<DisplayProblem> namedPlatformProblem(const std::string& asked, const std::string& source,
                                                   const std::string& qtPlugins) {
    std::optional<DisplayProblem> first;
    for (std::size_t at = 0; at <= asked.size();) {
        const std::size_t end = std::min(asked.find(';', at), asked.size());
        const std::string entry = asked.substr(at, end - at);
        at = end + 1;
        const std::string name = entry.substr(0, entry.find(':'));
        if (name.empty()) {
            continue;
        }
        auto problem = platformProblem(name, qtPlugins);
        if (!problem) {
            return std::nullopt;
        }
        if (!first) {
            first = std::move(problem);
        }
    }
    if (!first) {
        first = DisplayProblem{"no platform is named"};
    }
    first->what = source + ": " + first->what;
    return first;
}

} // namespace

std::optional<DisplayProblem> checkDisplay(const std::string& commandLinePlatform, const std::string& qtPlugins,
                                           std::string* notice) {
    if (!commandLinePlatform.empty()) {
        return namedPlatformProblem(commandLinePlatform, "-platform " + commandLinePlatform, qtPlugins);
    }
    if (isSet("WAYLAND_SOCKET")) {
        return std::nullopt;
    }
    if (waylandChosen()) {
        // A compositor that accepts and never answers would hold Qt in its
        // first roundtrip for good: fall back to X, or say so.
        const std::string name = envOr("WAYLAND_DISPLAY", "wayland-0");
        const Compositor compositor = probeCompositor(WaylandConnection::socketPath(name));
        if (compositor == Compositor::Answers || (compositor == Compositor::Absent && !isSet("QT_QPA_PLATFORM"))) {
            return std::nullopt;
        }
        if (compositor == Compositor::Silent) {
            const std::string what = "the Wayland compositor at WAYLAND_DISPLAY=" + name + " does not answer";
            if (isSet("DISPLAY") && !xDisplayProblem(std::getenv("DISPLAY"))) {
                setenv("QT_QPA_PLATFORM", "xcb", 1);
                if (notice != nullptr) {
                    *notice = "keytutor: " + what + "; using the X display DISPLAY=" + std::getenv("DISPLAY");
                }
                return std::nullopt;
            }
            return DisplayProblem{what};
        }
        // No compositor where QT_QPA_PLATFORM names Wayland: said below.
    }
    if (isSet("QT_QPA_PLATFORM")) {
        const std::string asked = std::getenv("QT_QPA_PLATFORM");
        return namedPlatformProblem(asked, "QT_QPA_PLATFORM=" + asked, qtPlugins);
    }
    const bool x = isSet("DISPLAY");
    const bool wayland = isSet("WAYLAND_DISPLAY");
    if (!x && !wayland) {
        return DisplayProblem{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    if (!x) {
        if (auto problem = compositorProblem(std::getenv("WAYLAND_DISPLAY"))) {
            return problem;
        }
        setenv("QT_QPA_PLATFORM", "wayland", 1);
        return std::nullopt;
    }
    if (!wayland) {
        return xDisplayProblem(std::getenv("DISPLAY"));
    }
    return std::nullopt;
}

namespace {

// The atom of `name`; none where the server has no such atom yet.
xcb_atom_t existingAtom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    const xcb_atom_t found = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(atom);
    return found;
}

// The STRING property `name` of `window` (at most 4 kB), or empty.
std::string stringProperty(xcb_connection_t* connection, xcb_window_t window, const std::string& name) {
    const xcb_atom_t atom = existingAtom(connection, name);
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    std::string value;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom, XCB_ATOM_STRING, 0, 1024), nullptr);
    if (property != nullptr) {
        value.assign(static_cast<const char*>(xcb_get_property_value(property)),
                     static_cast<std::size_t>(xcb_get_property_value_length(property)));
        std::free(property);
    }
    return value;
}

// A connection to the X server in DISPLAY, for a question asked where Qt
// will use its X platform; none otherwise (on Wayland an X connection
// could start XWayland for nothing). A display that does not answer makes
// xcb_connect fail at once.
struct XQuestion {
    XQuestion() {
        if (isSet("DISPLAY") && !waylandChosen()) {
            connection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection) != 0) {
                xcb_disconnect(connection);
                connection = nullptr;
            }
        }
    }
    ~XQuestion() {
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
    }
    XQuestion(const XQuestion&) = delete;
    XQuestion& operator=(const XQuestion&) = delete;

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

    xcb_connection_t* connection = nullptr;
};

// This machine's D-Bus id, as libdbus reads it: the first line of the
// first file of the two that has one. Read with read(2), not a stream:
// an ifstream brings in libstdc++'s locale machinery (about 0.2 MB of its
// code resident for the run) for one line of 32 characters.
std::string machineId() {
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        char buffer[128];
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        close(fd);
        const std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        const std::string id = text.substr(0, text.find('\n'));
        if (!id.empty()) {
            return id;
        }
    }
    return {};
}

} // namespace

std::string accessibilityBusFromX() {
    const XQuestion x;
    return x.connection != nullptr ? stringProperty(x.connection, x.root(), "AT_SPI_BUS") : std::string();
}

std::string sessionBusFromX() {
    // getpwuid_r: this runs beside QApplication being made, which may look
    // users up too.
    passwd entry{};
    passwd* user = nullptr;
    std::vector<char> buffer(16384);
    getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &user);
    const std::string machine = machineId();
    if (user == nullptr || machine.empty()) {
        return {};
    }
    const XQuestion x;
    if (x.connection == nullptr) {
        return {};
    }
    // As dbus-launch names it: the bus's window owns the selection.
    const xcb_atom_t selection =
        existingAtom(x.connection, std::string("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + "_" + machine);
    if (selection == XCB_ATOM_NONE) {
        return {};
    }
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x.connection, xcb_get_selection_owner(x.connection, selection), nullptr);
    const xcb_window_t window = owner != nullptr ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(owner);
    return window != XCB_WINDOW_NONE ? stringProperty(x.connection, window, "_DBUS_SESSION_BUS_ADDRESS")
                                     : std::string();
}

std::string describe(const DisplayProblem& problem, const char* program) {
    return "keytutor: " + problem.what +
           "; start it from a desktop session, or show it over VNC: QT_QPA_PLATFORM=vnc " + program +
           " (then connect a VNC viewer to localhost:5900)";
}

} // namespace desktop
