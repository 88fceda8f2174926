// JpegFile: baseline JFIF files written and read with libjpeg.
//
// Qt's own JPEG writer is a plugin that may be missing; libjpeg gives us
// control over what goes into the file: a JFIF header, baseline Huffman
// coding with tables made for each picture, and full-resolution chroma,
// which keeps the thin legends sharp (at twice the size, one colour sample
// per logical pixel).
#pragma once

#include <QImage>
#include <QString>

namespace drawpictures {

// Writes image as a baseline JFIF JPEG. Returns an empty string on success,
// otherwise what went wrong.
QString writeJpeg(const QImage& image, const QString& path, int quality);

struct JpegFacts {
    bool jfif = false;     // the file starts with a JFIF APP0 segment
    bool baseline = false; // the frame is SOF0, not progressive or extended
    QImage image;          // decoded pixels, Format_RGB888; null if decoding failed
    QString error;
};

JpegFacts readJpeg(const QString& path);

} // namespace drawpictures
