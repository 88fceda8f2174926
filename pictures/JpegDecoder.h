// decodeJpeg: turns a baseline JFIF JPEG stream into an image with libjpeg.
// Returns a null image when the stream is not a JPEG or is damaged; a stream
// that libjpeg decodes only with warnings (a truncated file, say) counts as
// damaged, and so does every stream where libjpeg cannot be opened
// (JpegLibrary: loaded for the call, unless the caller holds it). Nothing
// else of libjpeg is used.
//
// The image is Format_RGB32, or Format_RGB888 where asked: the same pixels
// in three bytes each instead of four, for a picture kept for the whole run
// and drawn a few pixels at a time (the keyboard's: 110 kB less).
#pragma once

#include <QImage>

class QByteArray;

namespace pictures {

// `format` is QImage::Format_RGB32 or QImage::Format_RGB888; any other
// gives a null image.
QImage decodeJpeg(const QByteArray& bytes, QImage::Format format = QImage::Format_RGB32);

} // namespace pictures
