#include "pictures/JpegLibrary.h"

#include <dlfcn.h>

namespace pictures {

namespace {

#define KEYTUTOR_SONAME_OF(version) "libjpeg.so." #version
#define KEYTUTOR_JPEG_SONAME(version) KEYTUTOR_SONAME_OF(version)
constexpr const char* kFileName = KEYTUTOR_JPEG_SONAME(JPEG_LIB_VERSION);
#undef KEYTUTOR_JPEG_SONAME
#undef KEYTUTOR_SONAME_OF

template <typename Function> bool lookUp(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

const JpegLibrary* open() {
    void* handle = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    static JpegLibrary library;
    const bool complete = lookUp(handle, "jpeg_std_error", library.stdError) &&
                          lookUp(handle, "jpeg_CreateDecompress", library.createDecompress) &&
                          lookUp(handle, "jpeg_mem_src", library.memorySource) &&
                          lookUp(handle, "jpeg_read_header", library.readHeader) &&
                          lookUp(handle, "jpeg_start_decompress", library.startDecompress) &&
                          lookUp(handle, "jpeg_read_scanlines", library.readScanlines) &&
                          lookUp(handle, "jpeg_finish_decompress", library.finishDecompress) &&
                          lookUp(handle, "jpeg_destroy_decompress", library.destroyDecompress);
    return complete ? &library : nullptr;
}

} // namespace

const JpegLibrary* JpegLibrary::instance() {
    static const JpegLibrary* const library = open();
    return library;
}

const char* JpegLibrary::fileName() {
    return kFileName;
}

} // namespace pictures
