#include "pictures/JpegDecoder.h"

#include "pictures/JpegLibrary.h"

#include <QByteArray>
#include <QImage>

#include <csetjmp>

namespace pictures {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// Replaces libjpeg's own emit_message, which is where libjpeg counts its
// warnings (level -1); trace messages (level >= 0) are ignored. Nothing is
// printed.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        ++info->err->num_warnings;
    }
}

// Kept apart from decodeJpeg so that no object with a destructor lives in
// the frame that setjmp returns to twice.
bool decodeInto(const JpegLibrary& jpeg, jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& bytes,
                QImage& image) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg.memorySource(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<unsigned long>(bytes.size()));
    if (jpeg.readHeader(&info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    info.out_color_space = JCS_EXT_BGRX;
    jpeg.startDecompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg.readScanlines(&info, &row, 1);
    }
    jpeg.finishDecompress(&info);
    return info.err->num_warnings == 0;
}

} // namespace

QImage decodeJpeg(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return {};
    }
    const JpegLibrary jpeg;
    if (!jpeg.loaded()) {
        return {};
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg.stdError(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    jpeg.createDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
    QImage image;
    const bool ok = decodeInto(jpeg, info, errors, bytes, image);
    jpeg.destroyDecompress(&info);
    return ok ? image : QImage();
}

} // namespace pictures
