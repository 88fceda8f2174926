/*
 * Fills one table of function and interface pointers from libwayland-client through dlopen and
 * dlsym, and hands it out through instance(). A table with any symbol missing is withheld, so a
 * caller checks only the pointer to the table. The three request methods build on the table's own
 * marshal call and return the new proxy.
 */
#include "desktop/core/WaylandClientLibrary.h"

#include <dlfcn.h>

namespace desktop {

namespace {

// The field passed in sets the type, so the cast follows the Wayland header's declaration.
// Functions and the interface data objects are looked up alike.
template <typename Symbol> bool lookUp(void* handle, const char* name, Symbol& symbol) {
    symbol = reinterpret_cast<Symbol>(dlsym(handle, name));
    return symbol != nullptr;
}

const WaylandClientLibrary* open() {
    // RTLD_NOW makes an unresolved function fail here as null instead of at a later call. Nothing
    // closes the handle, since dlclose could leave the table's pointers dangling.
    void* handle = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    static WaylandClientLibrary library;
    WaylandClientLibrary& l = library;
    const bool complete = lookUp(handle, "wl_display_connect_to_fd", l.displayConnectToFd) &&
                          lookUp(handle, "wl_display_disconnect", l.displayDisconnect) &&
                          lookUp(handle, "wl_display_prepare_read", l.displayPrepareRead) &&
                          lookUp(handle, "wl_display_dispatch_pending", l.displayDispatchPending) &&
                          lookUp(handle, "wl_display_cancel_read", l.displayCancelRead) &&
                          lookUp(handle, "wl_display_read_events", l.displayReadEvents) &&
                          lookUp(handle, "wl_display_flush", l.displayFlush) &&
                          lookUp(handle, "wl_display_get_fd", l.displayGetFd) &&
                          lookUp(handle, "wl_display_get_error", l.displayGetError) &&
                          lookUp(handle, "wl_proxy_marshal_flags", l.proxyMarshalFlags) &&
                          lookUp(handle, "wl_proxy_marshal", l.proxyMarshal) &&
                          lookUp(handle, "wl_proxy_add_listener", l.proxyAddListener) &&
                          lookUp(handle, "wl_proxy_get_version", l.proxyGetVersion) &&
                          lookUp(handle, "wl_proxy_destroy", l.proxyDestroy) &&
                          lookUp(handle, "wl_registry_interface", l.registryInterface) &&
                          lookUp(handle, "wl_callback_interface", l.callbackInterface);
    return complete ? &library : nullptr;
}

wl_proxy* asProxy(void* object) {
    return static_cast<wl_proxy*>(object);
}

} // namespace

const WaylandClientLibrary* WaylandClientLibrary::instance() {
    // The static's initialisation runs once even when threads race. A null result is kept too, so
    // a failed open is not tried again.
    static const WaylandClientLibrary* const library = open();
    return library;
}

wl_registry* WaylandClientLibrary::getRegistry(wl_display* display) const {
    wl_proxy* proxy = asProxy(display);
    // The new proxy takes the display's version; the final null holds the place of the new
    // object's id, which libwayland fills in.
    return reinterpret_cast<wl_registry*>(
        proxyMarshalFlags(proxy, WL_DISPLAY_GET_REGISTRY, registryInterface, proxyGetVersion(proxy), 0, nullptr));
}

wl_callback* WaylandClientLibrary::sync(wl_display* display) const {
    wl_proxy* proxy = asProxy(display);
    return reinterpret_cast<wl_callback*>(
        proxyMarshalFlags(proxy, WL_DISPLAY_SYNC, callbackInterface, proxyGetVersion(proxy), 0, nullptr));
}

void* WaylandClientLibrary::bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
                                 std::uint32_t version) const {
    // The bind request does not fix the new object's type, so the interface's name and version
    // travel before the id. The version also goes to the new proxy, and both must agree.
    return proxyMarshalFlags(asProxy(registry), WL_REGISTRY_BIND, interface, version, 0, name, interface->name, version,
                             nullptr);
}

} // namespace desktop
