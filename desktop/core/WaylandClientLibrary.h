// WaylandClientLibrary: libwayland-client, opened the first time the
// program itself talks to a compositor.
//
// The program does not link libwayland-client: a library linked is loaded
// and relocated before main() runs (with libffi, which it brings, about
// 0.2 ms), and on an X display the program never talks Wayland. The
// display check opens it where Qt is going to use a compositor, and the
// bell where it rings on one; the library then stays open for the rest of
// the run. When it cannot be opened, instance() is null, and no compositor
// is reachable for the program (Qt's own Wayland platform links it, so
// there is none for Qt either).
//
// The requests of the core protocol the program makes (the registry, sync,
// bind) are written here over the library's proxy calls, as the protocol
// header writes them inline over the linked library.
#pragma once

#include <cstdint>
#include <wayland-client.h>

namespace desktop {

class WaylandClientLibrary {
public:
    // The library, opened on the first call (from any thread, once); null
    // when it or one of its functions or interfaces is missing.
    static const WaylandClientLibrary* instance();

    wl_registry* getRegistry(wl_display* display) const;
    wl_callback* sync(wl_display* display) const;
    void* bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface, std::uint32_t version) const;
    template <typename Listener> int addListener(void* proxy, const Listener* listener, void* data) const {
        // The listener structs are tables of function pointers, as libwayland takes them.
        return proxyAddListener(static_cast<wl_proxy*>(proxy),
                                reinterpret_cast<void (**)(void)>(const_cast<Listener*>(listener)), data);
    }

    decltype(&wl_display_connect_to_fd) displayConnectToFd = nullptr;
    decltype(&wl_display_disconnect) displayDisconnect = nullptr;
    decltype(&wl_display_prepare_read) displayPrepareRead = nullptr;
    decltype(&wl_display_dispatch_pending) displayDispatchPending = nullptr;
    decltype(&wl_display_cancel_read) displayCancelRead = nullptr;
    decltype(&wl_display_read_events) displayReadEvents = nullptr;
    decltype(&wl_display_flush) displayFlush = nullptr;
    decltype(&wl_display_get_fd) displayGetFd = nullptr;
    decltype(&wl_display_get_error) displayGetError = nullptr;
    decltype(&wl_proxy_marshal_flags) proxyMarshalFlags = nullptr;
    decltype(&wl_proxy_marshal) proxyMarshal = nullptr;
    decltype(&wl_proxy_add_listener) proxyAddListener = nullptr;
    decltype(&wl_proxy_get_version) proxyGetVersion = nullptr;
    decltype(&wl_proxy_destroy) proxyDestroy = nullptr;
    const wl_interface* registryInterface = nullptr;
    const wl_interface* callbackInterface = nullptr;
};

} // namespace desktop
