// The pictures compiled into the program: their coding (baseline JFIF, so
// the decoder takes them without a warning), their sizes, the icon's colours,
// and that every key cap of the keyboard picture lies under its highlight
// rectangle with the keyboard body showing around it.
#include "drills/KeyHighlightGeometry.h"
#include "tools/drawpictures/PictureColours.h"
#include "widgets/JpegDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace drills {
// Names a rectangle in failure messages.
void PrintTo(const HighlightRect& rect, std::ostream* os) {
    *os << "Shape" << rect.id << " (" << rect.key << ")";
}
} // namespace drills

namespace {

using drawpictures::Rgb;

// Reads a picture from the Qt resources. A missing one gives an empty array instead of an error,
// so a caller that needs to tell "missing" from "undecodable" has to check for emptiness first.
QByteArray assetBytes(const std::string& name) {
    QFile file(QStringLiteral(":/assets/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// ------------------------------------------------------------ JPEG coding

// What the marker segments in front of the scan say about a JPEG stream.
struct JpegMarkers {
    bool startsWithSoi = false;
    bool jfifFirst = false;        // the first segment is APP0 "JFIF\0"
    std::vector<int> frameMarkers; // SOF0 (0xC0) .. SOF15, in stream order
    std::optional<qsizetype> scan; // offset of the SOS marker
    bool endsWithEoi = false;
};

bool isFrameMarker(int marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from SOI to the first SOS by their lengths, so that
// bytes inside tables are never mistaken for markers.
JpegMarkers readMarkers(const QByteArray& bytes) {
    JpegMarkers markers;
    const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) {
        return markers;
    }
    markers.startsWithSoi = true;
    markers.endsWithEoi = byte(bytes.size() - 2) == 0xFF && byte(bytes.size() - 1) == 0xD9;
    qsizetype at = 2;
    bool first = true;
    while (at + 4 <= bytes.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const qsizetype length = (byte(at + 2) << 8) | byte(at + 3);
        if (first && marker == 0xE0 && at + 9 <= bytes.size()) {
            markers.jfifFirst = bytes.mid(at + 4, 5) == QByteArray("JFIF\0", 5);
        }
        first = false;
        if (isFrameMarker(marker)) {
            markers.frameMarkers.push_back(marker);
        }
        if (marker == 0xDA) {
            markers.scan = at;
            break;
        }
        at += 2 + length;
    }
    return markers;
}

struct JpegAsset {
    const char* name;
    const char* file;
    int width;
    int height;
};

const JpegAsset kJpegAssets[] = {
    {"keyboard", "keyboard.jpg", drawpictures::kKeyboardPictureWidth, drawpictures::kKeyboardPictureHeight},
    {"posture", "posture.jpg", drawpictures::kChartWidth, drawpictures::kChartHeight},
    {"credits", "credits.jpg", drawpictures::kCreditsWidth, drawpictures::kCreditsHeight},
};

void PrintTo(const JpegAsset& asset, std::ostream* os) {
    *os << asset.file;
}

class JpegAssetTest : public testing::TestWithParam<JpegAsset> {
protected:
    QByteArray bytes() const { return assetBytes(GetParam().file); }
};

TEST_P(JpegAssetTest, DecodesWithoutWarningsAtItsSize) {
    const QByteArray data = bytes();
    ASSERT_FALSE(data.isEmpty()) << GetParam().file << " is not compiled in";
    const QImage image = widgets::decodeJpeg(data);
    ASSERT_FALSE(image.isNull()) << GetParam().file << " decodes only with warnings or not at all";
    EXPECT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST_P(JpegAssetTest, IsBaselineJfif) {
    const JpegMarkers markers = readMarkers(bytes());
    ASSERT_TRUE(markers.startsWithSoi);
    EXPECT_TRUE(markers.jfifFirst) << "the stream must open with an APP0 JFIF segment";
    ASSERT_TRUE(markers.scan.has_value()) << "no scan found";
    ASSERT_EQ(markers.frameMarkers.size(), 1u);
    EXPECT_EQ(markers.frameMarkers.front(), 0xC0) << "frame marker 0xFF" << std::hex << markers.frameMarkers.front()
                                                  << " is not baseline (SOF0); SOF2 would be progressive";
    EXPECT_TRUE(markers.endsWithEoi);
}

// Our decoder and Qt's own loader both sit on libjpeg; they must agree on
// every pixel, which also pins the channel order (the grey keyboard would
// hardly show a swap of red and blue, the yellow chart does).
TEST_P(JpegAssetTest, DecodesToTheSamePixelsAsQtsLoader) {
    if (!QImageReader::supportedImageFormats().contains("jpeg")) {
        GTEST_SKIP() << "Qt has no JPEG plugin here";
    }
    const QByteArray data = bytes();
    const QImage ours = widgets::decodeJpeg(data);
    const QImage qts = QImage::fromData(data, "JPEG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(ours.isNull());
    ASSERT_EQ(ours.size(), qts.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != qts.pixel(x, y)) {
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): ours " << std::hex
                            << ours.pixel(first) << ", Qt's " << qts.pixel(first);
}

INSTANTIATE_TEST_SUITE_P(Assets, JpegAssetTest, testing::ValuesIn(kJpegAssets),
                         [](const testing::TestParamInfo<JpegAsset>& info) { return std::string(info.param.name); });

// ------------------------------------------------------- damaged streams

struct DamagedStream {
    const char* name;
    // A plain function pointer, so the lambdas in the tables may capture nothing. The bytes are
    // built when a test calls it, not while the static tables are being set up, so no resource is
    // read before the program has started.
    QByteArray (*make)();
};

QByteArray keyboardBytes() {
    return assetBytes("keyboard.jpg");
}

// Pseudo-random bytes from a linear congruential generator with a fixed seed, so each run tests
// the same data. The first byte is 0xD3, which begins neither a JPEG (0xFF) nor a PNG (0x89).
QByteArray garbage(qsizetype size) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        // The multiplication is meant to wrap at 32 bits, which is well defined for unsigned
        // numbers.
        state = state * 1103515245u + 12345u;
        // Takes the top eight bits, since the low bits of such a generator repeat after short
        // periods.
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

const DamagedStream kDamagedStreams[] = {
    {"empty", [] { return QByteArray(); }},
    {"garbage", [] { return garbage(4096); }},
    {"soi_then_garbage", [] { return QByteArray("\xFF\xD8", 2) + garbage(4096); }},
    {"first_ten_bytes", [] { return keyboardBytes().left(10); }},
    {"headers_without_scan_data",
     [] {
         const QByteArray bytes = keyboardBytes();
         const auto scan = readMarkers(bytes).scan;
         return scan ? bytes.left(*scan + 20) : QByteArray();
     }},
    {"cut_in_half",
     [] {
         const QByteArray bytes = keyboardBytes();
         return bytes.left(bytes.size() / 2);
     }},
    {"end_marker_missing", [] { return keyboardBytes().chopped(2); }},
    {"scan_data_zeroed",
     [] {
         QByteArray bytes = keyboardBytes();
         const auto scan = readMarkers(bytes).scan;
         if (scan) {
             for (qsizetype i = *scan + 200; i < bytes.size() - 200; ++i) {
                 bytes[i] = '\xFF';
             }
         }
         return bytes;
     }},
};

void PrintTo(const DamagedStream& stream, std::ostream* os) {
    *os << stream.name;
}

class DamagedStreamTest : public testing::TestWithParam<DamagedStream> {};

TEST_P(DamagedStreamTest, DecodesToANullImage) {
    const QByteArray bytes = GetParam().make();
    EXPECT_TRUE(widgets::decodeJpeg(bytes).isNull()) << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedStreamTest, testing::ValuesIn(kDamagedStreams),
                         [](const testing::TestParamInfo<DamagedStream>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------------- icon

TEST(Icon, Is32By32WithAtMost16Colours) {
    const QImage icon = QImage::fromData(assetBytes("icon.png"), "PNG");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(drawpictures::kIconSmall, drawpictures::kIconSmall));
    // ARGB32 keeps the colour separate from its alpha, so the same red at two opacities counts as
    // two colours.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            // Fully transparent pixels look the same whatever their colour.
            colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
        }
    }
    EXPECT_LE(colours.size(), drawpictures::kIconColours);
}

// ------------------------------------------------------ keyboard key caps

// JPEG coding moves colours a little; this is how far a pixel may stray.
constexpr int kTolerance = 24;
// Share of a highlight rectangle that shows the plain cap colour; the rest
// is the cap's darker edge, its legend and the body between the caps.
constexpr double kMinCapShare = 0.6;
// Share of the ring just outside a cap that shows the body, and of the
// cap's own outermost pixels that do not (rounded corners aside).
constexpr double kMinRingShare = 0.9;

bool near(QRgb pixel, Rgb want) {
    return std::abs(qRed(pixel) - want.red) <= kTolerance && std::abs(qGreen(pixel) - want.green) <= kTolerance &&
           std::abs(qBlue(pixel) - want.blue) <= kTolerance;
}

QRect pictureRect(const drills::HighlightRect& r) {
    return QRect(r.left - drills::kKeyboardLeft, r.top - drills::kKeyboardTop, r.width, r.height);
}

// Where the cap is to be drawn: inset from its highlight rectangle, and clear
// of the neighbouring rectangles of its row, which may overlap it.
QRect expectedCap(const drills::HighlightRect& key) {
    const QRect slot = pictureRect(key);
    QRect cap = slot.adjusted(drawpictures::kCapInset, drawpictures::kCapInset, -drawpictures::kCapInset,
                              -drawpictures::kCapInset);
    for (const auto& other : drills::kHighlightRects) {
        const QRect neighbour = pictureRect(other);
        if (other.id == key.id || neighbour.top() != slot.top()) {
            continue;
        }
        if (neighbour.left() < slot.left()) {
            cap.setLeft(std::max(cap.left(), neighbour.right() + 1));
        } else {
            cap.setRight(std::min(cap.right(), neighbour.left() - 1));
        }
    }
    return cap;
}

double share(const QImage& image, const QRect& area, Rgb want) {
    int hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            hits += near(image.pixel(x, y), want) ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / (area.width() * area.height());
}

// Share of the pixels on the one-pixel border of `box` (within the picture)
// that are, or with `want == false` are not, near `colour`.
double borderShare(const QImage& image, const QRect& box, Rgb colour, bool want) {
    int hits = 0;
    int total = 0;
    const QRect inner = box.adjusted(1, 1, -1, -1);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (inner.contains(x, y) || !image.rect().contains(x, y)) {
                continue;
            }
            ++total;
            hits += near(image.pixel(x, y), colour) == want ? 1 : 0;
        }
    }
    return total == 0 ? 1.0 : static_cast<double>(hits) / total;
}

struct CapFit {
    double capShare;  // cap colour inside the highlight rectangle
    double bodyRing;  // body colour just outside the cap
    double capBorder; // anything but body on the cap's own border
    bool fits() const { return capShare >= kMinCapShare && bodyRing >= kMinRingShare && capBorder >= kMinRingShare; }
};

CapFit measureCap(const QImage& picture, const drills::HighlightRect& key) {
    const QRect cap = expectedCap(key);
    return CapFit{share(picture, pictureRect(key), drawpictures::kKeyboardCap),
                  borderShare(picture, cap.adjusted(-1, -1, 1, 1), drawpictures::kKeyboardBody, true),
                  borderShare(picture, cap, drawpictures::kKeyboardBody, false)};
}

class KeyboardPicture {
public:
    static const QImage& image() {
        static const QImage picture = widgets::decodeJpeg(assetBytes("keyboard.jpg"));
        return picture;
    }
};

class KeyCapTest : public testing::TestWithParam<drills::HighlightRect> {};

TEST_P(KeyCapTest, CapLiesUnderItsHighlightWithBodyAround) {
    const QImage& picture = KeyboardPicture::image();
    ASSERT_FALSE(picture.isNull());
    const CapFit fit = measureCap(picture, GetParam());
    EXPECT_GE(fit.capShare, kMinCapShare) << "cap colour in the highlight rectangle";
    EXPECT_GE(fit.bodyRing, kMinRingShare) << "body colour on the ring just outside the cap";
    EXPECT_GE(fit.capBorder, kMinRingShare) << "cap (not body) on the cap's own outermost pixels";
}

// Builds names such as Shape1_A. The id keeps them unique even where two keys share a label.
// Spaces are the one thing replaced, so a label must otherwise consist of letters, digits and
// underscores for GoogleTest to accept it.
std::string shapeName(const testing::TestParamInfo<drills::HighlightRect>& info) {
    std::string name = "Shape" + std::to_string(info.param.id) + "_" + info.param.key;
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyCapTest, testing::ValuesIn(drills::kHighlightRects), shapeName);

// The cap check has to notice a picture whose caps sit a little off their
// rectangles, in any direction.
struct Shift {
    const char* name;
    // Offsets in picture pixels; positive values move the picture right and down.
    int dx;
    int dy;
};

void PrintTo(const Shift& shift, std::ostream* os) {
    *os << shift.name;
}

class MisplacedCapsTest : public testing::TestWithParam<Shift> {};

TEST_P(MisplacedCapsTest, FailTheCapCheckForEveryKey) {
    const QImage& picture = KeyboardPicture::image();
    ASSERT_FALSE(picture.isNull());
    QImage shifted(picture.size(), QImage::Format_RGB32);
    const auto& body = drawpictures::kKeyboardBody;
    // The strip the moved picture leaves uncovered then looks like keyboard body. With right_1
    // that is column 0.
    shifted.fill(qRgb(body.red, body.green, body.blue));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint to(x + GetParam().dx, y + GetParam().dy);
            // Pixels pushed over the edge are dropped, since setPixel needs a position inside the
            // image.
            if (shifted.rect().contains(to)) {
                shifted.setPixel(to, picture.pixel(x, y));
            }
        }
    }
    for (const auto& key : drills::kHighlightRects) {
        // One failing measure is enough for a key, but no key may pass, so even a shift of one
        // pixel must show at each cap.
        EXPECT_FALSE(measureCap(shifted, key).fits()) << "Shape" << key.id << " (" << key.key << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Keyboard, MisplacedCapsTest,
                         testing::Values(Shift{"right_1", 1, 0}, Shift{"left_1", -1, 0}, Shift{"down_1", 0, 1},
                                         Shift{"up_1", 0, -1}, Shift{"right_3", 3, 0}, Shift{"down_3", 0, 3}),
                         [](const testing::TestParamInfo<Shift>& info) { return std::string(info.param.name); });

} // namespace
