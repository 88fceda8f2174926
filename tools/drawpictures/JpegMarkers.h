// JpegMarkers: what the marker segments in front of the first scan say about
// a JPEG stream: whether it opens with a JFIF APP0 segment and how its frame
// is coded. The picture program checks what it wrote with it, the tests check
// the pictures compiled into the program; both walk the stream here.
//
// It reads the bytes only: no decoding, and no judgement beyond the few
// questions below.
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace drawpictures {

struct JpegMarkers {
    bool startsWithSoi = false;
    bool endsWithEoi = false;
    bool jfifFirst = false;        // the first segment after SOI is APP0 "JFIF\0"
    std::vector<int> segments;     // every marker after SOI up to and with the first SOS
    std::vector<int> frameMarkers; // SOF0 (0xC0) .. SOF15 among them, in stream order
    std::optional<qsizetype> scan; // offset of the first SOS marker

    // One frame, coded baseline (SOF0), in front of a scan.
    bool baseline() const { return scan.has_value() && frameMarkers.size() == 1 && frameMarkers.front() == 0xC0; }
};

// Walks the segments from SOI to the first SOS by their lengths, so that
// bytes inside tables are never mistaken for markers. A stream that does not
// start with SOI gives an empty result.
JpegMarkers readJpegMarkers(const QByteArray& bytes);

} // namespace drawpictures
