// decodeJpeg: turns a baseline JFIF JPEG stream into an image with libjpeg.
// Returns a null image when the stream is not a JPEG or is damaged; a stream
// that libjpeg decodes only with warnings (a truncated file, say) counts as
// damaged, and so does every stream where libjpeg cannot be opened
// (JpegLibrary: loaded for the call, unless the caller holds it). Nothing
// else of libjpeg is used.
#pragma once

class QByteArray;
class QImage;

namespace pictures {

QImage decodeJpeg(const QByteArray& bytes);

} // namespace pictures
