/*
 * Binds libjpeg at run time: the constructor opens the file and fills one function pointer per
 * entry point, and the destructor gives the open back. Code that calls through the pointers checks
 * loaded() first.
 */
#include "pictures/JpegLibrary.h"

#include <dlfcn.h>

namespace pictures {

namespace {

// The # operator does not expand its argument, so the second macro expands JPEG_LIB_VERSION before
// this one quotes it: 62 gives "libjpeg.so.62".
#define KEYTUTOR_SONAME_OF(version) "libjpeg.so." #version
#define KEYTUTOR_JPEG_SONAME(version) KEYTUTOR_SONAME_OF(version)
constexpr const char* kFileName = KEYTUTOR_JPEG_SONAME(JPEG_LIB_VERSION);
#undef KEYTUTOR_JPEG_SONAME
#undef KEYTUTOR_SONAME_OF

template <typename Function> bool lookUp(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

JpegLibrary::JpegLibrary() : handle_(dlopen(kFileName, RTLD_NOW | RTLD_LOCAL)) {
    // The chain stops at the first name not found, and the pointers after it stay null.
    loaded_ = handle_ != nullptr && lookUp(handle_, "jpeg_std_error", stdError) &&
              lookUp(handle_, "jpeg_CreateDecompress", createDecompress) &&
              lookUp(handle_, "jpeg_mem_src", memorySource) && lookUp(handle_, "jpeg_read_header", readHeader) &&
              lookUp(handle_, "jpeg_start_decompress", startDecompress) &&
              lookUp(handle_, "jpeg_read_scanlines", readScanlines) &&
              lookUp(handle_, "jpeg_finish_decompress", finishDecompress) &&
              lookUp(handle_, "jpeg_destroy_decompress", destroyDecompress);
}

JpegLibrary::~JpegLibrary() {
    // Tests the handle, not loaded_: a library that opened but lacks a function must be closed
    // too.
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

} // namespace pictures
