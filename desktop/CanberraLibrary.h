// CanberraLibrary: libcanberra, opened the first time a beep asks for it.
//
// The program does not link the sound library: libcanberra and the six
// libraries it brings (libltdl, libvorbisfile, libvorbis, libogg, libtdb,
// libpthread) would be loaded and relocated at every start, about 3 ms of
// CPU, for a beep that may never come. The bell's worker thread opens it
// with dlopen at the first beep instead and looks up the three functions the
// bell uses; the library then stays open for the rest of the run. When it
// cannot be opened, instance() is null and the bell falls back to the X bell,
// as when a sound fails to start.
#pragma once

#include <canberra.h>

namespace desktop {

class CanberraLibrary {
public:
    // The library, opened on the first call (from any thread, once); null
    // when it or one of the functions is missing.
    static const CanberraLibrary* instance();

    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
};

} // namespace desktop
