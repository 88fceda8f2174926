// x_probe: start-up, memory and keystrokes of a program measured from the X
// server's side, as another client of the same server sees them. It starts
// the program, watches the root window for its top-level window, and takes
// the time at which the server reported
//   - the window mapped (MapNotify), and
//   - its first paint (the first XDamage notification on the mapped window,
//     that is, the first pixels the program put into it),
// both from just before the program was started, and the CPU time the
// program had used by its first paint (all its threads). Once the window has
// been still for a moment it reads the program's resident memory from
// /proc/<pid>/status.
//
// With --keys it then gives the window the keyboard focus, sends the
// --prepare keys (to choose a drill or a test through the menus, each
// followed by a pause; KEYSYM+KEYSYM is a chord, such as Alt_L+s) and
// types the --keys text one key at a time with XTest: each key's press is
// timed to the next damage notification of the window, that is, until its
// changed pixels reached the screen; then comes
// the release, and the next key once the window has been still for a few
// milliseconds. The CPU per key is the program's own CPU time (every
// thread's, from /proc/<pid>/task/*/schedstat) over all keys, divided by
// their number: each key is a press and a release, with a Shift press and
// release around it for a shifted character.
//
// It prints one line of key=value figures and ends the program (SIGTERM).
// It knows nothing of the program it measures; the caller chooses the keys.
//
// With --idle-ms it first measures the program's CPU time while no key is
// typed for that long, after the --prepare keys (a line edit's blinking
// caret, a test's clock), so that the caller can take it off the keys'
// figure. With --segments N it also gives the figures of the keys in N
// equal parts, in order (the five rows of a test).
//
//   x_probe [--keys TEXT] [--prepare "KEYSYM KEYSYM ..."] [--idle-ms MS] [--segments N]
//           -- PROGRAM [ARGUMENTS...]
//
// DISPLAY names the server; it should be a private one with no window
// manager (the window is a direct child of the root window) and nothing else
// on it.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The program started, ended when the probe fails.
pid_t g_child = 0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "x_probe: %s\n", what);
    if (g_child > 0) {
        kill(g_child, SIGTERM);
        waitpid(g_child, nullptr, 0);
    }
    std::exit(2);
}

// Damage objects on windows that turn out not to be drawable (InputOnly
// helper windows) fail with BadMatch; windows may also go away before the
// request arrives. Neither matters here.
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// How long the window has to be still after the focus and each --prepare key.
constexpr double kSettleMs = 150;

struct Options {
    std::string keys;
    std::vector<std::string> prepare;
    int idleMs = 0;
    int segments = 1;
    std::vector<char*> program;
};

Options parse(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) {
            fail("an option lacks its value");
        }
        if (arg == "--keys") {
            options.keys = argv[++i];
        } else if (arg == "--idle-ms") {
            options.idleMs = std::atoi(argv[++i]);
        } else if (arg == "--segments") {
            options.segments = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--prepare") {
            std::istringstream words(argv[++i]);
            for (std::string word; words >> word;) {
                options.prepare.push_back(word);
            }
        } else {
            fail("unknown option");
        }
    }
    for (; i < argc; ++i) {
        options.program.push_back(argv[i]);
    }
    if (options.program.empty()) {
        fail("usage: x_probe [--keys TEXT] [--prepare KEYSYMS] [--idle-ms MS] [--segments N] -- PROGRAM [ARGS...]");
    }
    options.program.push_back(nullptr);
    return options;
}

// The program's CPU time so far, all threads, in nanoseconds.
double cpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return 0;
    }
    double total = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
        double ns = 0;
        if (in >> ns) {
            total += ns;
        }
    }
    closedir(dir);
    return total;
}

// VmRSS and its parts (kB) from /proc/<pid>/status.
std::map<std::string, long> memory(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::map<std::string, long> out;
    for (std::string line; std::getline(in, line);) {
        for (const char* key : {"VmRSS", "RssAnon", "RssFile", "RssShmem", "VmHWM"}) {
            const std::string prefix = std::string(key) + ":";
            if (line.rfind(prefix, 0) == 0) {
                out[key] = std::atol(line.c_str() + prefix.size());
            }
        }
    }
    return out;
}

class Probe {
public:
    explicit Probe(const Options& options) : options_(options) {
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr) {
            fail("cannot open the display");
        }
        XSetErrorHandler(ignoreErrors);
        int error = 0;
        int major = 0;
        int minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            fail("the server has no DAMAGE extension");
        }
        int event = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
            fail("the server has no XTEST extension");
        }
        root_ = DefaultRootWindow(display_);
        shift_ = XKeysymToKeycode(display_, XK_Shift_L);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        // The pointer stays off the window: no hover, no tooltip.
        XWarpPointer(display_, None, root_, 0, 0, 0, 0, 0, 0);
        XSync(display_, False);
    }

    ~Probe() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        XCloseDisplay(display_);
    }

    int run() {
        const double started = nowMs();
        if (posix_spawnp(&pid_, options_.program[0], nullptr, nullptr, options_.program.data(), environ) != 0) {
            pid_ = 0;
            fail("cannot start the program");
        }
        g_child = pid_;
        double mapped = 0;
        double painted = 0;
        double paintedCpuNs = 0;
        const double deadline = started + 20000;
        while (painted == 0) {
            XEvent event;
            if (!next(event, deadline)) {
                fail("the program showed no window");
            }
            if (event.type == CreateNotify && event.xcreatewindow.parent == root_) {
                // Watch every new top-level window before it can draw.
                damages_[event.xcreatewindow.window] =
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
                XFlush(display_);
            } else if (event.type == MapNotify && window_ == None && !event.xmap.override_redirect &&
                       damages_.count(event.xmap.window) != 0) {
                window_ = event.xmap.window;
                mapped = nowMs();
            } else if (isWindowDamage(event)) {
                // Not before the window is mapped: till then window_ is None, which no damage is for.
                painted = nowMs();
                paintedCpuNs = cpuNs(pid_);
            }
        }
        waitUntilStill(100, 5000);
        const std::map<std::string, long> mem = memory(pid_);
        std::printf("xprobe mapped_ms=%.3f painted_ms=%.3f cpu_to_paint_ms=%.3f", mapped - started, painted - started,
                    paintedCpuNs / 1e6);
        for (const auto& [key, kb] : mem) {
            std::printf(" %s_kb=%ld", key.c_str(), kb);
        }
        if (!options_.keys.empty()) {
            typeKeys();
        }
        std::printf("\n");
        return 0;
    }

private:
    // The next event, waiting at most until `deadline` (ms); false on timeout.
    bool next(XEvent& event, double deadline) {
        while (XPending(display_) == 0) {
            const double left = deadline - nowMs();
            if (left <= 0) {
                return false;
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, std::max(1, static_cast<int>(left)));
        }
        XNextEvent(display_, &event);
        return true;
    }

    // Whether the event is a damage notification for the window; subtracts
    // every damage so that the next drawing is reported again.
    bool isWindowDamage(const XEvent& event) {
        if (event.type != damageEvent_ + XDamageNotify) {
            return false;
        }
        const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
        XDamageSubtract(display_, notify.damage, None, None);
        return notify.drawable == window_;
    }

    // Waits until the window got no damage for `quietMs`, at most `limitMs`.
    void waitUntilStill(double quietMs, double limitMs) {
        const double limit = nowMs() + limitMs;
        double quietUntil = nowMs() + quietMs;
        while (nowMs() < std::min(quietUntil, limit)) {
            XEvent event;
            if (next(event, std::min(quietUntil, limit)) && isWindowDamage(event)) {
                quietUntil = nowMs() + quietMs;
            }
        }
    }

    struct Key {
        KeyCode code = 0;
        bool shift = false;
    };

    Key keyFor(KeySym sym) {
        Key key;
        key.code = XKeysymToKeycode(display_, sym);
        if (key.code == 0) {
            fail("a key has no key code");
        }
        key.shift = XkbKeycodeToKeysym(display_, key.code, 0, 0) != sym;
        return key;
    }

    static KeySym symFor(char c) {
        if (c == ' ') {
            return XK_space;
        }
        const std::string name(1, c);
        KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol) {
            // Punctuation: its Latin-1 keysym is its code.
            sym = static_cast<unsigned char>(c);
        }
        return sym;
    }

    // Presses or releases the key; Shift goes down before a shifted key and
    // up after it.
    void send(const Key& key, bool press) {
        if (key.shift && press) {
            XTestFakeKeyEvent(display_, shift_, True, CurrentTime);
        }
        XTestFakeKeyEvent(display_, key.code, press ? True : False, CurrentTime);
        if (key.shift && !press) {
            XTestFakeKeyEvent(display_, shift_, False, CurrentTime);
        }
    }

    void typeKeys() {
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
        waitUntilStill(kSettleMs, 3000);
        for (const std::string& chord : options_.prepare) {
            // A chord such as Alt_L+s: the keys pressed in order, released
            // in reverse.
            std::vector<Key> keys;
            std::stringstream names(chord);
            for (std::string name; std::getline(names, name, '+');) {
                const KeySym sym = XStringToKeysym(name.c_str());
                if (sym == NoSymbol) {
                    fail("an unknown keysym in --prepare");
                }
                keys.push_back(keyFor(sym));
            }
            for (const Key& key : keys) {
                send(key, true);
            }
            for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
                send(*key, false);
            }
            XSync(display_, False);
            waitUntilStill(kSettleMs, 3000);
        }

        if (options_.idleMs > 0) {
            // Still for a while first: the last prepared key's repaint done.
            const double cpuIdleBefore = cpuNs(pid_);
            const double wallIdleBefore = nowMs();
            waitUntilStill(options_.idleMs, options_.idleMs);
            const double idleWallMs = nowMs() - wallIdleBefore;
            std::printf(" idle_cpu_us_per_s=%.2f", (cpuNs(pid_) - cpuIdleBefore) / 1e3 / (idleWallMs / 1e3));
        }

        struct Segment {
            std::vector<double> latencies;
            double cpuNs = 0;
            double wallMs = 0;
            std::size_t keys = 0;
        };
        const std::size_t keyCount = options_.keys.size();
        const auto segmentCount = static_cast<std::size_t>(options_.segments);
        std::vector<Segment> segments(segmentCount);
        std::vector<double> latencies;
        int missed = 0;
        const double cpuBefore = cpuNs(pid_);
        const double wallBefore = nowMs();
        double cpuMark = cpuBefore;
        double wallMark = wallBefore;
        for (std::size_t k = 0; k < keyCount; ++k) {
            const Key key = keyFor(symFor(options_.keys[k]));
            Segment& segment = segments[k * segmentCount / keyCount];
            send(key, true);
            const double pressed = nowMs();
            XFlush(display_);
            bool seen = false;
            const double deadline = pressed + 1000;
            while (!seen) {
                XEvent event;
                if (!next(event, deadline)) {
                    break;
                }
                seen = isWindowDamage(event);
            }
            if (seen) {
                latencies.push_back(nowMs() - pressed);
                segment.latencies.push_back(latencies.back());
            } else {
                ++missed;
            }
            send(key, false);
            XFlush(display_);
            waitUntilStill(5, 1000);
            ++segment.keys;
            if ((k + 1) * segmentCount / keyCount != k * segmentCount / keyCount || k + 1 == keyCount) {
                const double cpuNow = cpuNs(pid_);
                const double wallNow = nowMs();
                segment.cpuNs = cpuNow - cpuMark;
                segment.wallMs = wallNow - wallMark;
                cpuMark = cpuNow;
                wallMark = wallNow;
            }
        }
        const double cpuAfter = cpuNs(pid_);
        const double wallAfter = nowMs();

        const auto keys = static_cast<double>(keyCount);
        std::printf(" keys=%zu missed=%d key_to_screen_median_ms=%.4f key_to_screen_p10_ms=%.4f "
                    "key_to_screen_p90_ms=%.4f cpu_per_key_us=%.2f wall_per_key_ms=%.3f",
                    keyCount, missed, quantile(latencies, 0.5), quantile(latencies, 0.1), quantile(latencies, 0.9),
                    (cpuAfter - cpuBefore) / 1e3 / keys, (wallAfter - wallBefore) / keys);
        if (segmentCount > 1) {
            for (std::size_t s = 0; s < segmentCount; ++s) {
                Segment& segment = segments[s];
                const auto n = static_cast<double>(std::max<std::size_t>(segment.keys, 1));
                std::printf(
                    " seg%zu_key_to_screen_median_ms=%.4f seg%zu_cpu_per_key_us=%.2f seg%zu_wall_per_key_ms=%.3f",
                    s + 1, quantile(segment.latencies, 0.5), s + 1, segment.cpuNs / 1e3 / n, s + 1, segment.wallMs / n);
            }
        }
    }

    // The q-quantile of the samples (sorted here), 0 for none.
    static double quantile(std::vector<double>& samples, double q) {
        if (samples.empty()) {
            return 0.0;
        }
        std::sort(samples.begin(), samples.end());
        const auto at = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
        return samples[at];
    }

    const Options& options_;
    Display* display_ = nullptr;
    Window root_ = None;
    Window window_ = None;
    KeyCode shift_ = 0;
    int damageEvent_ = 0;
    pid_t pid_ = 0;
    std::map<Window, Damage> damages_;
};

} // namespace

int main(int argc, char* argv[]) {
    const Options options = parse(argc, argv);
    Probe probe(options);
    const int status = probe.run();
    std::fflush(stdout);
    return status;
}
