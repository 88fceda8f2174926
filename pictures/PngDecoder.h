// decodePng: turns a PNG stream into an ARGB image with libpng's simplified
// reader. Returns a null image when the stream is not a PNG, is damaged, or
// is larger than 4096 pixels a side (the program's own icons are at most
// 256). It stands in for QImage's reader for the window's icons: that
// reader first loads every image format plugin installed to ask whether one
// of them reads PNG, a few milliseconds of the start-up.
#pragma once

class QByteArray;
class QImage;

namespace pictures {

QImage decodePng(const QByteArray& bytes);

} // namespace pictures
