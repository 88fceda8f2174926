// JpegLibrary: libjpeg, loaded while pictures are decoded, and only then.
//
// The program does not link libjpeg. A library linked is loaded and
// relocated before main() runs, on the way to the window (about 0.14 ms),
// and stays resident for the whole run: once it has decoded, the half a
// megabyte of libjpeg's code it ran, for pictures decoded once (the first
// frame's, then the posture chart's when it is first shown). A JpegLibrary
// opens it with dlopen and looks up the functions the decoder uses; when
// the last JpegLibrary goes, dlclose unloads it again (the dynamic linker
// counts the opens), so a user that decodes several pictures holds one
// for all of them. The build's own libjpeg names the file: its ABI version
// (JPEG_LIB_VERSION, 62 for libjpeg-turbo's jpeg62 API) is the number in
// its soname. Where it cannot be opened, loaded() is false, and every JPEG
// decodes to a null image, as a damaged one does.
//
// Any thread may make one; each is used by one thread.
#pragma once

#include <cstdio> // jpeglib.h needs FILE and size_t first

#include <jpeglib.h>

namespace pictures {

class JpegLibrary {
public:
    JpegLibrary();
    ~JpegLibrary();
    JpegLibrary(const JpegLibrary&) = delete;
    JpegLibrary& operator=(const JpegLibrary&) = delete;

    // Whether the library and every function below were found.
    bool loaded() const { return loaded_; }

    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) createDecompress = nullptr;
    decltype(&jpeg_mem_src) memorySource = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) startDecompress = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finishDecompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroyDecompress = nullptr;

private:
    void* handle_ = nullptr;
    bool loaded_ = false;
};

} // namespace pictures
