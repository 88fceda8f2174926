/*
 * Writes and reads JPEG files through libjpeg and hands its fatal errors back as text. writeJpeg
 * and readJpeg hold the objects that need destructors and pass encode and decode a plain buffer
 * for the message, because those two can be left by a longjmp. An empty string or an empty error
 * field means success. The facts about the coding come from the raw bytes, apart from the
 * decoding.
 */
#include "JpegFile.h"

#include "tools/drawpictures/JpegMarkers.h"

#include <QByteArray>
#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace drawpictures {

namespace {

// libjpeg reports fatal errors through error_exit; we jump back to the caller
// instead of letting it end the program.
struct ErrorManager {
    // Must stay the first member: libjpeg knows only this part, and onJpegError casts its address
    // back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void onJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    // libjpeg expects error_exit not to return. The jump is valid only while the encode or decode
    // call that filled the buffer is still running.
    std::longjmp(manager->jump, 1);
}

struct File {
    std::FILE* handle = nullptr;
    explicit File(const QString& path, const char* mode)
        : handle(std::fopen(QFile::encodeName(path).constData(), mode)) {}
    ~File() {
        if (handle != nullptr) {
            std::fclose(handle);
        }
    }
    // A copy would close the same handle a second time.
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// The two functions below hold setjmp, so they keep only trivially
// destructible locals: a jump back must not skip a destructor.
bool encode(const QImage& rgb, std::FILE* file, int quality, char* message) {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    // jpeg_std_error fills in all the handlers, so error_exit is replaced after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    // Set before the compressor is created, so an error during creation lands here too; the zeroed
    // struct then gives jpeg_destroy_compress nothing to release.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }

    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already and resets the other parameters, so quality, Huffman
    // coding and sampling have to follow it.
    jpeg_set_defaults(&info);
    // TRUE keeps the quantisation values within 255, which baseline coding requires.
    jpeg_set_quality(&info, quality, TRUE);
    // Huffman tables made for the picture: smaller, and still baseline.
    info.optimize_coding = TRUE;
    // Full-resolution chroma: coloured caps with dark legends smear at 4:2:0.
    // A picture drawn at twice the size keeps its colour at half its pixels,
    // which is still one colour sample per logical pixel.
    const int chroma = rgb.devicePixelRatio() >= 2.0 ? 2 : 1;
    // The factors are relative: 2 here against 1 for the others stores one colour sample for 2 x 2
    // pixels, and 1 against 1 stores one for each pixel.
    info.comp_info[0].h_samp_factor = chroma;
    info.comp_info[0].v_samp_factor = chroma;
    for (int c = 1; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes a non-const row but only reads it when compressing.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool decode(const QByteArray& bytes, QImage& out, char* message) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which picks a default, and before decompression starts. It
    // guarantees the three bytes per pixel that Format_RGB888 rows hold.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is settled only once decompression has started. The image belongs to the
    // caller, so a later jump skips no destructor; it may then be partly filled.
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QString writeJpeg(const QImage& image, const QString& path, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    File file(path, "wb");
    if (file.handle == nullptr) {
        return QStringLiteral("cannot write %1").arg(path);
    }
    char message[JMSG_LENGTH_MAX] = {};
    if (!encode(rgb, file.handle, quality, message)) {
        return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(message));
    }
    // Pushes out what stdio still buffers while an error can be reported; the destructor of File
    // ignores the result of fclose.
    if (std::fflush(file.handle) != 0) {
        return QStringLiteral("cannot write %1").arg(path);
    }
    return {};
}

JpegFacts readJpeg(const QString& path) {
    JpegFacts facts;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        facts.error = QStringLiteral("cannot read %1").arg(path);
        return facts;
    }
    const QByteArray bytes = input.readAll();
    const JpegMarkers markers = readJpegMarkers(bytes);
    facts.jfif = markers.jfifFirst;
    facts.baseline = markers.baseline();
    QImage decoded;
    char message[JMSG_LENGTH_MAX] = {};
    if (decode(bytes, decoded, message)) {
        // Only a complete decode is handed over. After a failure the image stays null, though jfif
        // and baseline are filled in, so callers look at the error first.
        facts.image = decoded;
    } else {
        facts.error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(message));
    }
    return facts;
}

} // namespace drawpictures
