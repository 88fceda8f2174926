#include "pictures/PngDecoder.h"

#include <QByteArray>
#include <QImage>

#include <png.h>

namespace pictures {

namespace {

constexpr png_uint_32 kLargestSide = 4096;

} // namespace

QImage decodePng(const QByteArray& bytes) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&info, bytes.constData(), static_cast<std::size_t>(bytes.size())) == 0) {
        return {};
    }
    if (info.width == 0 || info.height == 0 || info.width > kLargestSide || info.height > kLargestSide) {
        png_image_free(&info);
        return {};
    }
    // Format_ARGB32 is a native-endian 0xAARRGGBB word: B, G, R, A in memory
    // on the little-endian machines the program is built for.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    info.format = PNG_FORMAT_BGRA;
    QImage image(static_cast<int>(info.width), static_cast<int>(info.height), QImage::Format_ARGB32);
    if (image.isNull()) {
        png_image_free(&info);
        return {};
    }
    if (png_image_finish_read(&info, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr) ==
        0) {
        png_image_free(&info);
        return {};
    }
    return image;
}

} // namespace pictures
