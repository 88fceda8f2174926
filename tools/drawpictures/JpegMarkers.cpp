/*
 * Walks a JPEG stream's segments by their lengths and records the markers up to the first start of
 * scan, decoding nothing.
 */
#include "tools/drawpictures/JpegMarkers.h"

namespace drawpictures {

namespace {

constexpr int kApp0 = 0xE0;
constexpr int kStartOfScan = 0xDA;

bool isFrameMarker(int marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

JpegMarkers readJpegMarkers(const QByteArray& bytes) {
    JpegMarkers markers;
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) {
        return markers;
    }
    markers.startsWithSoi = true;
    // Looks only at the last two bytes, so padding after the end marker makes this false.
    markers.endsWithEoi = byte(bytes.size() - 2) == 0xFF && byte(bytes.size() - 1) == 0xD9;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        if (markers.segments.empty() && marker == kApp0 && at + 9 <= bytes.size()) {
            // The explicit size 5 keeps the terminating NUL in the comparison.
            markers.jfifFirst = bytes.mid(at + 4, 5) == QByteArray("JFIF\0", 5);
        }
        markers.segments.push_back(marker);
        if (isFrameMarker(marker)) {
            markers.frameMarkers.push_back(marker);
        }
        if (marker == kStartOfScan) {
            markers.scan = at;
            break;
        }
        // The length counts its own two bytes but not the marker's: length 16 moves on by 18. Even
        // length 0 advances, so the loop ends.
        at += 2 + length;
    }
    return markers;
}

} // namespace drawpictures
