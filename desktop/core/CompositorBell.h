// CompositorBell: the bell a Wayland compositor offers its clients, rung on
// a connection of the program's own (Qt 6.4's Wayland platform has no bell).
// Two protocols offer one: xdg_system_bell_v1 (the standard one, of newer
// compositors) and gtk_shell1.system_bell (mutter's, as on GNOME), which the
// compositor plays as the desktop's bell, audible or visual as the learner
// set it. Neither names the window: the bell is the desktop's.
//
// Limits: opened once, where WAYLAND_DISPLAY names the compositor Qt uses;
// the opening roundtrip waits at most the patience given, a ring never
// blocks (a compositor that stops reading loses the rings).
#pragma once

#include <chrono>
#include <memory>

#include "desktop/core/WaylandConnection.h"

namespace desktop {

class CompositorBell {
public:
    // The bell of the compositor at WAYLAND_DISPLAY, or null where it
    // offers none or does not answer within `patience`.
    static std::unique_ptr<CompositorBell> open(std::chrono::milliseconds patience);
    ~CompositorBell();
    CompositorBell(const CompositorBell&) = delete;
    CompositorBell& operator=(const CompositorBell&) = delete;

    // Asks the compositor to ring; false once the connection is broken.
    bool ring();

private:
    enum class Kind { System, GtkShell };
    CompositorBell(std::unique_ptr<WaylandConnection> connection, wl_proxy* bell, Kind kind);

    std::unique_ptr<WaylandConnection> connection_;
    wl_proxy* bell_;
    Kind kind_;
};

} // namespace desktop
