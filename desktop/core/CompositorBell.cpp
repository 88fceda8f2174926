#include "desktop/core/CompositorBell.h"

#include "desktop/core/WaylandClientLibrary.h"

#include <cstdlib>
#include <utility>

namespace desktop {

namespace {

// The two interfaces as far as the bell needs them: their requests up to the
// bell's, and their events (to read them off the socket). No request with a
// new object is ever made, so no argument needs its interface named.
// Not const: the C struct takes a plain pointer (libwayland never writes it).
const wl_interface* kNoTypes[] = {nullptr, nullptr};

constexpr int kSystemBellRing = 1; // xdg_system_bell_v1.ring(?o surface)
const wl_message kSystemBellRequests[] = {
    {"destroy", "", kNoTypes},
    {"ring", "?o", kNoTypes},
};
const wl_interface kSystemBellInterface = {"xdg_system_bell_v1", 1, 2, kSystemBellRequests, 0, nullptr};

constexpr int kGtkShellSystemBell = 2; // gtk_shell1.system_bell(?o gtk_surface)
const wl_message kGtkShellRequests[] = {
    {"get_gtk_surface", "no", kNoTypes},
    {"set_startup_id", "?s", kNoTypes},
    {"system_bell", "?o", kNoTypes},
};
const wl_message kGtkShellEvents[] = {
    {"capabilities", "u", kNoTypes},
};
const wl_interface kGtkShellInterface = {"gtk_shell1", 1, 3, kGtkShellRequests, 1, kGtkShellEvents};

} // namespace

std::unique_ptr<CompositorBell> CompositorBell::open(std::chrono::milliseconds patience) {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    auto connection = std::make_unique<WaylandConnection>(
        WaylandConnection::socketPath(display != nullptr && *display != '\0' ? display : "wayland-0"), patience);
    if (connection->outcome() != WaylandConnection::Outcome::Answers) {
        return nullptr;
    }
    Kind kind = Kind::System;
    wl_proxy* bell = connection->bind(kSystemBellInterface, 1);
    if (bell == nullptr) {
        kind = Kind::GtkShell;
        bell = connection->bind(kGtkShellInterface, 1);
    }
    if (bell == nullptr || !connection->flush()) {
        return nullptr;
    }
    return std::unique_ptr<CompositorBell>(new CompositorBell(std::move(connection), bell, kind));
}

CompositorBell::CompositorBell(std::unique_ptr<WaylandConnection> connection, wl_proxy* bell, Kind kind)
    : connection_(std::move(connection)), bell_(bell), kind_(kind) {}

CompositorBell::~CompositorBell() {
    // The connection answered: the library is open.
    const WaylandClientLibrary& wayland = *WaylandClientLibrary::instance();
    if (kind_ == Kind::System) {
        wayland.proxyMarshal(bell_, 0); // destroy
    }
    wayland.proxyDestroy(bell_);
    connection_->flush();
}

bool CompositorBell::ring() {
    WaylandClientLibrary::instance()->proxyMarshal(bell_, kind_ == Kind::System ? kSystemBellRing : kGtkShellSystemBell,
                                                   nullptr);
    return connection_->flush();
}

} // namespace desktop
