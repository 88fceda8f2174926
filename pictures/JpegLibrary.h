// JpegLibrary: libjpeg, opened the first time a picture is decoded.
//
// The program does not link libjpeg: a library linked is loaded and
// relocated before main() runs, on the way to the window (about 0.14 ms),
// while the first frame's pictures are decoded on a worker thread once the
// window is being built. That thread opens it with dlopen instead and looks
// up the functions the decoder uses; the library then stays open for the
// rest of the run. The build's own libjpeg names the file: its ABI version
// (JPEG_LIB_VERSION, 62 for libjpeg-turbo's jpeg62 API) is the number in
// its soname. When it cannot be opened, instance() is null and every JPEG
// decodes to a null image, as a damaged one does.
#pragma once

#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

namespace pictures {

class JpegLibrary {
public:
    // The library, opened on the first call (from any thread, once); null
    // when it or one of the functions is missing.
    static const JpegLibrary* instance();

    // The soname opened: "libjpeg.so.62" for the jpeg62 API.
    static const char* fileName();

    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_mem_src) memorySource = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;
};

} // namespace pictures
