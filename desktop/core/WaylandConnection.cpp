/*
 * Connects to a compositor's socket, lists its globals in one bounded roundtrip, and then binds
 * globals and flushes requests. The constructor does the connecting and waiting, so outcome() is
 * settled once it returns. Listener callbacks fill the list while roundtrip() dispatches events,
 * and offers() and bind() search that list.
 */
#include "desktop/core/WaylandConnection.h"

#include "desktop/core/UnixSocket.h"
#include "desktop/core/WaylandClientLibrary.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace desktop {

namespace {

struct Collect {
    std::vector<WaylandConnection::Global>* globals;
    bool done = false;
};

// The interface name is copied into a std::string, because libwayland's pointer lasts only for the
// callback.
void addGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    static_cast<Collect*>(data)->globals->push_back({name, interface, version});
}
// Does nothing, but must exist: libwayland aborts on an event whose listener entry is null.
void removeGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
constexpr wl_registry_listener kRegistryListener{addGlobal, removeGlobal};

void syncDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
    static_cast<Collect*>(data)->done = true;
}
constexpr wl_callback_listener kSyncListener{syncDone};

} // namespace

WaylandConnection::WaylandConnection(const std::string& path, std::chrono::milliseconds patience)
    : wayland_(WaylandClientLibrary::instance()) {
    if (wayland_ == nullptr) {
        return; // absent: no library to talk to one with
    }
    const int fd = connectUnix(path, false);
    if (fd < 0) {
        return; // absent
    }
    display_ = wayland_->displayConnectToFd(fd); // owns fd from here on, also when it fails
    // Set before the roundtrip, which only ever raises it to Answers; a timeout leaves it as it
    // is.
    outcome_ = Outcome::Silent;
    if (display_ != nullptr) {
        roundtrip(patience);
    }
}

// The registry goes first, because destroying a proxy still uses its display.
WaylandConnection::~WaylandConnection() {
    if (registry_ != nullptr) {
        wayland_->proxyDestroy(reinterpret_cast<wl_proxy*>(registry_));
    }
    if (display_ != nullptr) {
        wayland_->displayDisconnect(display_);
    }
}

// The compositor handles requests in order, so the sync callback, asked for after the registry,
// fires once the initial globals have all arrived.
void WaylandConnection::roundtrip(std::chrono::milliseconds patience) {
    Collect collect{&globals_};
    const WaylandClientLibrary& w = *wayland_;
    registry_ = w.getRegistry(display_);
    w.addListener(registry_, &kRegistryListener, &collect);
    wl_callback* sync = w.sync(display_);
    w.addListener(sync, &kSyncListener, &collect);
    // One deadline covers the whole loop: with a patience of 200 ms and a first event after 150
    // ms, the next poll waits at most 50 ms.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool broken = false;
    while (!collect.done && !broken) {
        // Preparing fails while events are queued, so they are dispatched first. That may already
        // set done, and the prepared read must then be cancelled.
        while (w.displayPrepareRead(display_) != 0) {
            w.displayDispatchPending(display_);
        }
        if (collect.done) {
            w.displayCancelRead(display_);
            break;
        }
        w.displayFlush(display_); // never blocks: a full socket keeps the rest for later
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{w.displayGetFd(display_), POLLIN, 0};
        // The time left is checked first, because poll takes a negative timeout as no limit.
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            w.displayCancelRead(display_);
            break;
        }
        broken = w.displayReadEvents(display_) < 0 || w.displayDispatchPending(display_) < 0;
    }
    w.proxyDestroy(reinterpret_cast<wl_proxy*>(sync));
    if (collect.done || broken) {
        outcome_ = Outcome::Answers; // an error or a hang-up is an answer too: not silent
    }
    // A partial list is dropped, so offers() and bind() never act on half an answer.
    if (!collect.done) {
        globals_.clear();
    }
}

bool WaylandConnection::offers(const char* interface) const {
    return std::any_of(globals_.begin(), globals_.end(),
                       [interface](const Global& g) { return g.interface == interface; });
}

// Takes the first match and the lower version: asked for 5 where 3 is offered, it binds 3.
wl_proxy* WaylandConnection::bind(const wl_interface& interface, std::uint32_t version) {
    for (const Global& global : globals_) {
        if (global.interface == interface.name) {
            void* bound = wayland_->bind(registry_, global.name, &interface, std::min(version, global.version));
            return static_cast<wl_proxy*>(bound);
        }
    }
    return nullptr;
}

bool WaylandConnection::flush() {
    if (display_ == nullptr || wayland_->displayGetError(display_) != 0) {
        return false;
    }
    // A non-zero result means events are already queued, so reading is skipped and they are
    // dispatched below.
    if (wayland_->displayPrepareRead(display_) == 0) {
        pollfd ready{wayland_->displayGetFd(display_), POLLIN, 0};
        if (poll(&ready, 1, 0) > 0) {
            wayland_->displayReadEvents(display_);
        } else {
            wayland_->displayCancelRead(display_);
        }
    }
    wayland_->displayDispatchPending(display_);
    // EAGAIN means the socket is full, not broken; the unsent rest stays buffered for a later
    // flush.
    return wayland_->displayFlush(display_) >= 0 || errno == EAGAIN;
}

// With XDG_RUNTIME_DIR as /run/user/1000, "wayland-0" gives /run/user/1000/wayland-0.
std::string WaylandConnection::socketPath(const std::string& display) {
    if (!display.empty() && display.front() == '/') {
        return display;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime != nullptr ? runtime : "/nonexistent") + "/" + display;
}

} // namespace desktop
