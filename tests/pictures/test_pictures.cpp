// The pictures compiled into the program: their coding (baseline JFIF, so
// the decoder takes them without a warning), their sizes, the icon's colours,
// and that every key cap of the keyboard picture lies under its highlight
// rectangle with the keyboard body showing around it.
#include "assets/WindowIcon.h"
#include "drills/core/KeyHighlightGeometry.h"
#include "pictures/JpegDecoder.h"
#include "pictures/PngDecoder.h"
#include "pictures/TableImage.h"
#include "tools/drawpictures/CapShares.h"
#include "tools/drawpictures/JpegMarkers.h"
#include "tools/drawpictures/PictureColours.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace drills {
// Names a rectangle in failure messages.
void PrintTo(const HighlightRect& rect, std::ostream* os) {
    *os << "Shape" << rect.id << " (" << rect.key << ")";
}
} // namespace drills

namespace {

using drawpictures::Rgb;

// A resource that cannot be opened gives an empty array, so a missing asset shows up in the
// calling test as empty bytes or a null image.
QByteArray assetBytes(const std::string& name) {
    QFile file(QStringLiteral(":/assets/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// An asset as it lies in the sources (not every size is compiled in).
QByteArray assetFileBytes(const QString& name) {
    // The macro must expand to a string literal, since it is joined with "/" at compile time.
    QFile file(QStringLiteral(KEYTUTOR_ASSETS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// ------------------------------------------------------------ JPEG coding

using drawpictures::JpegMarkers;
using drawpictures::readJpegMarkers;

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
    // The same drawings with twice the pixels, for screens scaled by two.
    {"keyboard2x", "keyboard@2x.jpg", 2 * drawpictures::kKeyboardPictureWidth,
     2 * drawpictures::kKeyboardPictureHeight},
    {"posture2x", "posture@2x.jpg", 2 * drawpictures::kChartWidth, 2 * drawpictures::kChartHeight},
    {"credits2x", "credits@2x.jpg", 2 * drawpictures::kCreditsWidth, 2 * drawpictures::kCreditsHeight},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// JpegAsset; without it a failure would print the struct's raw bytes.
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
    // The decoder reports failure as a null image, so this has to be checked before the size and
    // format mean anything.
    const QImage image = pictures::decodeJpeg(data);
    ASSERT_FALSE(image.isNull()) << GetParam().file << " decodes only with warnings or not at all";
    EXPECT_EQ(image.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST_P(JpegAssetTest, IsBaselineJfif) {
    const JpegMarkers markers = readJpegMarkers(bytes());
    ASSERT_TRUE(markers.startsWithSoi);
    EXPECT_TRUE(markers.jfifFirst) << "the stream must open with an APP0 JFIF segment";
    ASSERT_TRUE(markers.scan.has_value()) << "no scan found";
    // A fatal check, because front() on the next line is undefined for an empty vector; it also
    // rules out a second frame header in the stream.
    ASSERT_EQ(markers.frameMarkers.size(), 1u);
    EXPECT_EQ(markers.frameMarkers.front(), 0xC0) << "frame marker 0xFF" << std::hex << markers.frameMarkers.front()
                                                  << " is not baseline (SOF0); SOF2 would be progressive";
    EXPECT_TRUE(markers.endsWithEoi);
}

// Our decoder and Qt's own loader both sit on libjpeg; they must agree on
// every pixel, which also pins the channel order (the grey keyboard would
// hardly show a swap of red and blue, the yellow chart does).
TEST_P(JpegAssetTest, DecodesToTheSamePixelsAsQtsLoader) {
    // Without the plugin fromData gives a null image, and the size check below would fail for a
    // reason that has nothing to do with our decoder.
    if (!QImageReader::supportedImageFormats().contains("jpeg")) {
        GTEST_SKIP() << "Qt has no JPEG plugin here";
    }
    const QByteArray data = bytes();
    const QImage ours = pictures::decodeJpeg(data);
    // Qt may pick another format for the file, so its image is brought to RGB32, the format that
    // DecodesWithoutWarningsAtItsSize expects of ours.
    const QImage qts = QImage::fromData(data, "JPEG").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(ours.isNull());
    // Fatal, because the loop runs over our width and height and reads both images at the same
    // coordinates.
    ASSERT_EQ(ours.size(), qts.size());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != qts.pixel(x, y)) {
                // Mismatches are counted and only the first is remembered, so a decoder that is
                // wrong everywhere gives one failure line, not one for each pixel.
                if (differing++ == 0) {
                    first = QPoint(x, y);
                }
            }
        }
    }
    // The coordinates are streamed before std::hex and print in decimal; the two pixel values
    // after it print as hexadecimal AARRGGBB.
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << "): ours " << std::hex
                            << ours.pixel(first) << ", Qt's " << qts.pixel(first);
}

INSTANTIATE_TEST_SUITE_P(Assets, JpegAssetTest, testing::ValuesIn(kJpegAssets),
                         [](const testing::TestParamInfo<JpegAsset>& info) { return std::string(info.param.name); });

// ------------------------------------------------------- damaged streams

struct DamagedStream {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. It is called inside
    // the test body, so building the table at program start reads no asset.
    QByteArray (*make)();
};

QByteArray keyboardBytes() {
    return assetBytes("keyboard.jpg");
}

// A linear congruential generator with a fixed seed: the same bytes come out on every run, so a
// failure can be repeated. The unsigned state wraps at 32 bits by design. The top byte is taken
// because the low bits of such a generator repeat quickly; the lowest one merely alternates
// between 0 and 1.
QByteArray garbage(qsizetype size) {
    QByteArray bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Each row is fed to the decoder by DecodesToANullImage and must be refused as a whole; a partly
// decoded picture counts as a failure. Several rows begin with intact keyboard bytes, so that the
// headers are accepted and the damage is met only later.
const DamagedStream kDamagedStreams[] = {
    {"empty", [] { return QByteArray(); }},
    {"garbage", [] { return garbage(4096); }},
    {"soi_then_garbage", [] { return QByteArray("\xFF\xD8", 2) + garbage(4096); }},
    {"first_ten_bytes", [] { return keyboardBytes().left(10); }},
    {"headers_without_scan_data",
     [] {
         const QByteArray bytes = keyboardBytes();
         const auto scan = readJpegMarkers(bytes).scan;
         // Keeps everything before the scan offset and 20 bytes from it on. With no scan found the
         // row yields empty bytes, which also decode to null; IsBaselineJfif is the test that
         // asserts a scan is there.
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
         const auto scan = readJpegMarkers(bytes).scan;
         if (scan) {
             // Overwrites from 200 bytes past the scan offset up to the last 200 bytes, so the
             // headers and the end of the stream stay as they were and only the middle is damaged.
             // In coded JPEG data 0xFF introduces a marker, so a long run of it carries no picture
             // data.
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
    // The bytes are made once and kept, so the message can give the length of the very stream that
    // was decoded.
    const QByteArray bytes = GetParam().make();
    EXPECT_TRUE(pictures::decodeJpeg(bytes).isNull()) << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedStreamTest, testing::ValuesIn(kDamagedStreams),
                         [](const testing::TestParamInfo<DamagedStream>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------------- icon

TEST(Icon, Is32By32WithAtMost16Colours) {
    const QImage icon = QImage::fromData(assetFileBytes(QStringLiteral("icon.png")), "PNG");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(drawpictures::kIconSmall, drawpictures::kIconSmall));
    // Converted so that a palette image and a true-colour one are counted alike, by the final
    // colour with its alpha.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Pixels with alpha 0 are all entered as 0, so together they use up one place: 15
            // opaque colours and any number of transparent variants count as 16.
            const QRgb pixel = argb.pixel(x, y);
            // Fully transparent pixels look the same whatever their colour.
            colours.insert(qAlpha(pixel) == 0 ? 0u : pixel);
        }
    }
    EXPECT_LE(colours.size(), drawpictures::kIconColours);
}

// The window builds its icon from the table drawpictures writes beside
// icon.png: the same pixels, transparent ones included.
TEST(Icon, WindowIconTableHasIconPngsPixels) {
    const QImage png = pictures::decodePng(assetFileBytes(QStringLiteral("icon.png")));
    ASSERT_FALSE(png.isNull());
    const QImage table = pictures::imageFromTable(assets::kWindowIconColours, assets::kWindowIconRows);
    // QImage equality is false for images of different formats, so the format is checked by itself
    // to give a clearer failure than the comparison below.
    EXPECT_EQ(table.format(), QImage::Format_ARGB32);
    EXPECT_EQ(table, png);
}

// Rows of letters: '.' the first colour, 'a' the next; a letter past the
// table and a short row leave transparent pixels.
TEST(Icon, TableImageReadsLettersAsColours) {
    const std::array<std::uint32_t, 3> colours{0xff000000u, 0xffff0000u, 0xff00ff00u};
    // The first row is three letters wide and sets the expected width. The second holds 'z', far
    // past the three colours, and stops one letter short.
    const std::array<std::string_view, 2> rows{".ab", "z."};
    const QImage image = pictures::imageFromTable(colours, rows);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xff000000u);
    EXPECT_EQ(image.pixel(1, 0), 0xffff0000u);
    EXPECT_EQ(image.pixel(2, 0), 0xff00ff00u);
    // 'z' has no colour in the table and leaves 0, fully transparent; the '.' after it is still
    // read as the first colour at (1, 1).
    EXPECT_EQ(image.pixel(0, 1), 0u);
    EXPECT_EQ(image.pixel(1, 1), 0xff000000u);
    EXPECT_EQ(image.pixel(2, 1), 0u);
    // No rows at all give a null image, not an empty picture of some width.
    EXPECT_TRUE(pictures::imageFromTable(colours, {}).isNull());
}

// The desktop's icon at each hicolor size: its size, at most 16 colours up
// to 32 pixels, clear corners, the key cap's light top round the middle and
// the red glyph on it.
class IconSizeTest : public testing::TestWithParam<int> {};

TEST_P(IconSizeTest, IsAKeyCapWithTheGlyphOnIt) {
    const int size = GetParam();
    const QImage icon(QStringLiteral(KEYTUTOR_ASSETS_DIR "/") + QString::fromLatin1(drawpictures::iconFile(size)));
    // A file that is missing or unreadable gives a null image of size 0 x 0 and stops here, so the
    // loops below stay inside the picture.
    ASSERT_EQ(icon.size(), QSize(size, size));
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    int ink = 0;
    int face = 0;
    // The middle square runs from three to seven tenths of the side, in whole pixels rounded down.
    // For 48 that is 14 up to but not including 33, so 19 x 19 = 361 pixels.
    const int from = size * 3 / 10;
    const int to = size * 7 / 10;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb p = argb.pixel(x, y);
            // Colours are gathered over the whole icon; only the ink and face counts are limited
            // to the middle square.
            colours.insert(qAlpha(p) == 0 ? 0U : p);
            if (x >= from && x < to && y >= from && y < to) {
                // Red ink needs green and blue below 110, the light face needs them above 200, so
                // no pixel counts as both, and blended edge pixels between the two may count as
                // neither.
                ink += qRed(p) > 120 && qGreen(p) < 110 && qBlue(p) < 110 ? 1 : 0;
                face += qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200 ? 1 : 0;
            }
        }
    }
    if (size <= drawpictures::kIconSmall) {
        EXPECT_LE(colours.size(), drawpictures::kIconColours);
    }
    EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 0) << "a clear corner";
    const int middle = (to - from) * (to - from);
    // Multiplying by ten keeps the comparison in whole numbers: with a middle of 361 pixels, 36
    // red ones fall short (360) and 37 are enough (370).
    EXPECT_GE(ink * 10, middle) << "the glyph's red covers a tenth of the middle";
    EXPECT_GE(face * 10, middle) << "the cap's light top shows round it";
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSizeTest, testing::ValuesIn(drawpictures::kIconSizes),
                         [](const testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

// The program's own PNG reader gives the pixels Qt's reader gives, at every
// size of the icon.
class PngIconTest : public testing::TestWithParam<int> {};

TEST_P(PngIconTest, DecodesToTheSamePixelsAsQtsReader) {
    const QString file = QString::fromLatin1(drawpictures::iconFile(GetParam()));
    // Both readers get the same bytes, so a difference can only come from the decoding. The
    // comparison takes in the alpha and the stored colour of transparent pixels too.
    const QByteArray bytes = assetFileBytes(file);
    const QImage ours = pictures::decodePng(bytes);
    const QImage qts = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(ours.isNull()) << file.toStdString();
    EXPECT_EQ(ours.format(), QImage::Format_ARGB32);
    EXPECT_EQ(ours, qts) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hicolor, PngIconTest, testing::ValuesIn(drawpictures::kIconSizes),
                         [](const testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

// A PNG whose header says `width` x `height`, with no image data after it.
QByteArray pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The buffer starts at the chunk type, because a PNG checksum covers the type and the data but
    // not the length before them.
    QByteArray ihdr("IHDR", 4);
    for (const std::uint32_t side : {width, height}) {
        // PNG stores its numbers with the highest byte first: 48 becomes 00 00 00 30.
        for (int shift = 24; shift >= 0; shift -= 8) {
            ihdr.append(static_cast<char>((side >> shift) & 0xFF));
        }
    }
    // The length is passed explicitly, as the literal contains zero bytes that would otherwise end
    // it early.
    ihdr.append("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    // The CRC-32 that PNG prescribes, computed bit by bit: it starts with all bits set and is
    // inverted at the end. With a correct checksum the header itself is valid, so what makes the
    // file undecodable is the absence of image data.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : ihdr) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
            // polynomial is mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    crc ^= 0xFFFFFFFFu;
    // Eight bytes of signature and four of chunk length: 0x0d is 13, which is two sides of 4 bytes
    // and the 5 bytes appended above.
    QByteArray bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    bytes += ihdr;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((crc >> shift) & 0xFF));
    }
    return bytes;
}

// A whole, well-formed PNG of that size, written by Qt.
QByteArray pngOfSize(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled to make the file the same on every
    // run.
    image.fill(qRgba(10, 20, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Together with the 4097 rows in kDamagedPngs this pins the limit from both sides, for width and
// height separately. The other side is one pixel, which keeps the images small.
TEST(PngSize, UpTo4096ASideDecodes) {
    EXPECT_EQ(pictures::decodePng(pngOfSize(QSize(4096, 1))).size(), QSize(4096, 1));
    EXPECT_EQ(pictures::decodePng(pngOfSize(QSize(1, 4096))).size(), QSize(1, 4096));
}

QByteArray iconBytes() {
    return assetFileBytes(QStringLiteral("icon-48.png"));
}

const DamagedStream kDamagedPngs[] = {
    {"empty", [] { return QByteArray(); }},
    {"garbage", [] { return garbage(4096); }},
    {"signature_then_garbage", [] { return QByteArray("\x89PNG\r\n\x1a\n", 8) + garbage(4096); }},
    {"a_jpeg", [] { return keyboardBytes(); }},
    {"header_only", [] { return pngHeaderOnly(48, 48); }},
    {"wider_than_4096", [] { return pngOfSize(QSize(4097, 1)); }},
    {"taller_than_4096", [] { return pngOfSize(QSize(1, 4097)); }},
    {"cut_in_half",
     [] {
         const QByteArray bytes = iconBytes();
         return bytes.left(bytes.size() / 2);
     }},
    {"image_data_scrambled",
     [] {
         QByteArray bytes = iconBytes();
         const qsizetype data = bytes.indexOf("IDAT");
         // Scrambling starts 8 bytes after the "IDAT" found, past the four type bytes and the
         // first four of the data. It spares the last 16 bytes, the size of a checksum and the
         // closing IEND chunk. Should "IDAT" not be found, indexOf gives -1, i starts at 7, and
         // the i > 8 test ends the loop at once.
         for (qsizetype i = data + 8; i > 8 && i < bytes.size() - 16; ++i) {
             // XOR with a nonzero value changes every byte it touches, so the stored checksum no
             // longer fits the data.
             bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
         }
         return bytes;
     }},
};

// Shares DamagedStream with the JPEG tests but needs a fixture of its own, since rows are bound to
// a fixture and these are meant for the PNG decoder.
class DamagedPngTest : public testing::TestWithParam<DamagedStream> {};

TEST_P(DamagedPngTest, DecodesToANullImage) {
    const QByteArray bytes = GetParam().make();
    EXPECT_TRUE(pictures::decodePng(bytes).isNull()) << bytes.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Streams, DamagedPngTest, testing::ValuesIn(kDamagedPngs),
                         [](const testing::TestParamInfo<DamagedStream>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------ keyboard key caps

using drawpictures::CapFit;
using drawpictures::kMinCapShare;
using drawpictures::kMinEdgeShare;
using drawpictures::measureCap;

class KeyboardPicture {
public:
    static const QImage& image() {
        // Decoded on first use and then shared by the cap tests, which would otherwise decode the
        // same file for each key. It stays null if decoding fails, so each test asserts on it
        // first.
        static const QImage picture = pictures::decodeJpeg(assetBytes("keyboard.jpg"));
        return picture;
    }
};

class KeyCapTest : public testing::TestWithParam<drills::HighlightRect> {};

TEST_P(KeyCapTest, CapLiesUnderItsHighlightWithBodyAround) {
    const QImage& picture = KeyboardPicture::image();
    ASSERT_FALSE(picture.isNull());
    // The three shares are checked separately, not through fits(), so that a failure tells which
    // of them is too low.
    const CapFit fit = measureCap(picture, GetParam());
    EXPECT_GE(fit.capShare, kMinCapShare) << "cap colour in the highlight rectangle";
    EXPECT_GE(fit.bodyRing, kMinEdgeShare) << "body colour on the ring just outside the cap";
    EXPECT_GE(fit.capBorder, kMinEdgeShare) << "cap (not body) on the cap's own outermost pixels";
}

std::string shapeName(const testing::TestParamInfo<drills::HighlightRect>& info) {
    std::string name = "Shape" + std::to_string(info.param.id) + "_" + info.param.key;
    for (char& c : name) {
        // Test names may not hold spaces: an id of 7 with the key "Left Shift" would become
        // "Shape7_Left_Shift". Other characters pass unchanged, so a key must otherwise consist of
        // letters, digits and underscores.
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
    // Offsets are in picture pixels, with positive values to the right and down.
    const char* name;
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
    // The strip that the shift uncovers takes the keyboard's body colour, so it blends in and adds
    // no foreign colour at the edge.
    shifted.fill(qRgb(body.red, body.green, body.blue));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint to(x + GetParam().dx, y + GetParam().dy);
            // Pixels pushed over the edge are dropped, as setPixel needs a position inside the
            // image. For right_1, column 0 lands in column 1, the last column is lost and column 0
            // stays body colour.
            if (shifted.rect().contains(to)) {
                shifted.setPixel(to, picture.pixel(x, y));
            }
        }
    }
    for (const auto& key : drills::kHighlightRects) {
        // Each key has to fail by itself, even at a shift of one pixel; one cap that still fitted
        // would show that the thresholds are too loose for it.
        EXPECT_FALSE(measureCap(shifted, key).fits()) << "Shape" << key.id << " (" << key.key << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Keyboard, MisplacedCapsTest,
                         testing::Values(Shift{"right_1", 1, 0}, Shift{"left_1", -1, 0}, Shift{"down_1", 0, 1},
                                         Shift{"up_1", 0, -1}, Shift{"right_3", 3, 0}, Shift{"down_3", 0, 3}),
                         [](const testing::TestParamInfo<Shift>& info) { return std::string(info.param.name); });

} // namespace
