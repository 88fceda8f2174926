/*
 * Loads libcanberra at run time and hands out one shared table of its create, play and destroy
 * functions, or null when the library or one of them can't be had.
 */
#include "desktop/CanberraLibrary.h"

#include <dlfcn.h>

namespace desktop {

namespace {

template <typename Function> Function lookUp(void* handle, const char* name) {
    return reinterpret_cast<Function>(dlsym(handle, name));
}

const CanberraLibrary* open() {
    void* handle = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    // Static, because callers keep the returned pointer; the handle stays open so that the
    // function addresses remain valid.
    static CanberraLibrary library;
    library.create = lookUp<decltype(library.create)>(handle, "ca_context_create");
    library.play = lookUp<decltype(library.play)>(handle, "ca_context_play");
    library.destroy = lookUp<decltype(library.destroy)>(handle, "ca_context_destroy");
    if (library.create == nullptr || library.play == nullptr || library.destroy == nullptr) {
        return nullptr;
    }
    return &library;
}

} // namespace

const CanberraLibrary* CanberraLibrary::instance() {
    // Initialised once, even with concurrent first calls; a null result is kept too, so a failed
    // load isn't retried.
    static const CanberraLibrary* const library = open();
    return library;
}

} // namespace desktop
