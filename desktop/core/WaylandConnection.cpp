#include "desktop/core/WaylandConnection.h"

#include "desktop/core/UnixSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

namespace desktop {

namespace {

struct Collect {
    std::vector<WaylandConnection::Global>* globals;
    bool done = false;
};

void addGlobal(void* data, wl_registry* /*registry*/, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    static_cast<Collect*>(data)->globals->push_back({name, interface, version});
}
void removeGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}
constexpr wl_registry_listener kRegistryListener{addGlobal, removeGlobal};

void syncDone(void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
    static_cast<Collect*>(data)->done = true;
}
constexpr wl_callback_listener kSyncListener{syncDone};

} // namespace

WaylandConnection::WaylandConnection(const std::string& path, std::chrono::milliseconds patience) {
    const int fd = connectUnix(path, false);
    if (fd < 0) {
        return; // absent
    }
    display_ = wl_display_connect_to_fd(fd); // owns fd from here on, also when it fails
    outcome_ = Outcome::Silent;
    if (display_ != nullptr) {
        roundtrip(patience);
    }
}

WaylandConnection::~WaylandConnection() {
    if (registry_ != nullptr) {
        wl_registry_destroy(registry_);
    }
    if (display_ != nullptr) {
        wl_display_disconnect(display_);
    }
}

void WaylandConnection::roundtrip(std::chrono::milliseconds patience) {
    Collect collect{&globals_};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, &collect);
    wl_callback* sync = wl_display_sync(display_);
    wl_callback_add_listener(sync, &kSyncListener, &collect);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    bool broken = false;
    while (!collect.done && !broken) {
        while (wl_display_prepare_read(display_) != 0) {
            wl_display_dispatch_pending(display_);
        }
        if (collect.done) {
            wl_display_cancel_read(display_);
            break;
        }
        wl_display_flush(display_); // never blocks: a full socket keeps the rest for later
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{wl_display_get_fd(display_), POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display_);
            break;
        }
        broken = wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0;
    }
    wl_callback_destroy(sync);
    if (collect.done || broken) {
        outcome_ = Outcome::Answers; // an error or a hang-up is an answer too: not silent
    }
    if (!collect.done) {
        globals_.clear();
    }
}

bool WaylandConnection::offers(const char* interface) const {
    return std::any_of(globals_.begin(), globals_.end(),
                       [interface](const Global& g) { return g.interface == interface; });
}

wl_proxy* WaylandConnection::bind(const wl_interface& interface, std::uint32_t version) {
    for (const Global& global : globals_) {
        if (global.interface == interface.name) {
            void* bound = wl_registry_bind(registry_, global.name, &interface, std::min(version, global.version));
            return static_cast<wl_proxy*>(bound);
        }
    }
    return nullptr;
}

bool WaylandConnection::flush() {
    if (display_ == nullptr || wl_display_get_error(display_) != 0) {
        return false;
    }
    if (wl_display_prepare_read(display_) == 0) {
        pollfd ready{wl_display_get_fd(display_), POLLIN, 0};
        if (poll(&ready, 1, 0) > 0) {
            wl_display_read_events(display_);
        } else {
            wl_display_cancel_read(display_);
        }
    }
    wl_display_dispatch_pending(display_);
    return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

std::string WaylandConnection::socketPath(const std::string& display) {
    if (!display.empty() && display.front() == '/') {
        return display;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::string(runtime != nullptr ? runtime : "/nonexistent") + "/" + display;
}

} // namespace desktop
