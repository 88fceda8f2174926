// A face read through FontFileStream is the face FreeType maps: the same
// glyphs, metrics and bitmaps for every face and size the program draws
// with, the same error where FreeType fails; no file is mapped, and none
// is left open.
#include "look/core/FontFileStream.h"
#include "look/core/OwnFontSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Opens the same font file through FontFileStream and through FreeType itself, on one library, and
// compares strings built from the faces and their rendered glyphs. Two views of the process under
// /proc, the open descriptors and the mapped files, tell a face that is read from one that is
// mapped and show when a file has been let go. Faces have to be closed before the fixture ends the
// library, and descriptor counts are compared with one taken before the faces are opened.
bool exists(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0;
}

// The count includes the entries "." and ".." and the descriptor opendir itself holds. These are
// the same at each call, so only the difference between two counts means anything.
int openDescriptors() {
    int count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder) != nullptr) {
            ++count;
        }
        ::closedir(folder);
    }
    return count;
}

bool mapped(const std::string& path) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // A line of the maps file ends with the path of the mapped file, so the end of the line is
        // compared and the address columns before it do not matter.
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) {
            return true;
        }
    }
    return false;
}

class FreeType : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library_), 0); }
    // Ending the library also destroys the faces still open on it, so a test must not touch or
    // close a face after this.
    void TearDown() override { FT_Done_FreeType(library_); }
    FT_Library library_ = nullptr;
};

// Everything FreeType gives of one glyph at one size: index, metrics, the
// bitmap's shape and bytes.
std::string glyph(FT_Face face, FT_UInt index) {
    // A load overwrites the face's one glyph slot, which is why the result is copied into a
    // string. A glyph that fails on both sides gives the same text twice and so counts as equal.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        return "no glyph";
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    std::string out = std::to_string(index) + " " + std::to_string(slot->advance.x) + " " +
                      std::to_string(slot->metrics.horiBearingY) + " " + std::to_string(slot->metrics.vertAdvance) +
                      " " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.rows) + "/" +
                      std::to_string(bitmap.pitch) + " " + std::to_string(slot->format) + ":";
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        out.append(reinterpret_cast<const char*>(bitmap.buffer) + row * bitmap.pitch,
                   static_cast<std::size_t>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch));
    }
    return out;
}

// What a face says of itself, less whose stream it is.
std::string faceSummary(FT_Face face) {
    // A face may have no family or style name; "-" takes its place, as a null pointer cannot be
    // appended to a string.
    return std::to_string(face->num_faces) + " " + std::to_string(face->num_glyphs) + " " +
           (face->family_name ? face->family_name : "-") + " " + (face->style_name ? face->style_name : "-") + " " +
           std::to_string(face->face_flags & ~FT_FACE_FLAG_EXTERNAL_STREAM) + " " +
           std::to_string(face->num_fixed_sizes) + " " + std::to_string(face->units_per_EM);
}

TEST_F(FreeType, ReadsEveryFaceAsFreeTypeMapsIt) {
    struct Row {
        const char* name;
        const char* file;
        FT_Long index;
        FT_UInt pixelSize;
    };
    // 12 px: the embedded bitmaps of the Song and Kai faces; 20 px and
    // up: their outlines.
    const Row rows[] = {
        {"Song, embedded bitmaps", look::kOwnFonts[0].file, 0, 12},
        {"Song, outlines", look::kOwnFonts[0].file, 0, 20},
        {"Song, the fourth face of the collection", look::kOwnFonts[0].file, 3, 16},
        {"Kai", look::kOwnFonts[1].file, 0, 12},
        {"DejaVu Sans", look::kOwnFonts[2].file, 0, 12},
        {"DejaVu Sans Bold, large", look::kOwnFonts[3].file, 0, 48},
        {"Inconsolata (CFF outlines)", look::kOwnFonts[4].file, 0, 14},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!exists(row.file)) {
            // A missing font fails the test, but the remaining rows still run.
            ADD_FAILURE() << row.file << " is not installed (scripts/install-deps installs it)";
            continue;
        }
        FT_Face readFace = nullptr;
        ASSERT_EQ(look::FontFileStream::openFace(library_, row.file, row.index, &readFace), 0);
        // This has to come before FT_New_Face below, which maps the same file and would make the
        // check fail.
        EXPECT_FALSE(mapped(row.file)) << "read, not mapped";
        FT_Face mappedFace = nullptr;
        ASSERT_EQ(FT_New_Face(library_, row.file, row.index, &mappedFace), 0);
        EXPECT_EQ(faceSummary(readFace), faceSummary(mappedFace));
        ASSERT_EQ(FT_Set_Pixel_Sizes(mappedFace, 0, row.pixelSize), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(readFace, 0, row.pixelSize), 0);
        // The window's own words, Latin, and then glyphs from all over
        // the file, which read across the stream's blocks and replace
        // them in turn.
        int differing = 0;
        // A character the face lacks gets index 0, the missing glyph, which is compared like the
        // others; so the same words serve the faces without Chinese.
        for (const char32_t character : std::u32string(U"键韵练习测试 Aa;@")) {
            EXPECT_EQ(glyph(readFace, FT_Get_Char_Index(readFace, character)),
                      glyph(mappedFace, FT_Get_Char_Index(mappedFace, character)))
                << "U+" << std::hex << static_cast<unsigned>(character);
        }
        // Takes about 1500 glyphs of a large face: 30000 glyphs give a step of 20. For fewer than
        // 1500 the division gives 0, and the lower bound of 1 keeps the loop from standing still.
        const FT_Long step = std::max<FT_Long>(1, mappedFace->num_glyphs / 1500);
        for (FT_Long index = 0; index < mappedFace->num_glyphs; index += step) {
            // Each mismatch adds 1, so a broken face gives one failure with a count instead of one
            // for every glyph.
            differing += glyph(readFace, static_cast<FT_UInt>(index)) != glyph(mappedFace, static_cast<FT_UInt>(index));
        }
        EXPECT_EQ(differing, 0) << "of every " << step << "th glyph";
        // Both are closed before the next row: several rows use the same file, and a mapping left
        // over from this one would fail their check.
        FT_Done_Face(mappedFace);
        FT_Done_Face(readFace);
    }
}

// Once start-up has loaded the first frame's glyphs the program drops the
// streams' blocks; a face then reads what it needs again, also while
// another thread drops them, and draws the same glyphs.
TEST_F(FreeType, DroppedBlocksAreReadAgainForTheSameGlyphs) {
    const char* file = look::kOwnFonts[0].file;
    if (!exists(file)) {
        GTEST_SKIP() << file << " is not installed";
    }
    FT_Face readFace = nullptr;
    FT_Face mappedFace = nullptr;
    ASSERT_EQ(look::FontFileStream::openFace(library_, file, 0, &readFace), 0);
    ASSERT_EQ(FT_New_Face(library_, file, 0, &mappedFace), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(readFace, 0, 12), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(mappedFace, 0, 12), 0);
    const auto sameGlyphs = [&](FT_Long from, FT_Long step) {
        int differing = 0;
        for (FT_Long index = from; index < mappedFace->num_glyphs; index += step) {
            differing += glyph(readFace, static_cast<FT_UInt>(index)) != glyph(mappedFace, static_cast<FT_UInt>(index));
        }
        return differing;
    };
    EXPECT_EQ(sameGlyphs(0, 997), 0);
    // Blocks must be held here, or the 0 after the drop would prove nothing.
    EXPECT_GT(look::FontFileStream::heldBlocks(), 0);
    look::FontFileStream::dropBlocks();
    EXPECT_EQ(look::FontFileStream::heldBlocks(), 0);
    EXPECT_EQ(sameGlyphs(0, 997), 0) << "after the blocks were dropped";
    std::atomic<bool> reading{true};
    // Drops without pause while this thread draws, so that blocks can vanish between any two
    // reads. The flag is atomic because both threads use it.
    std::thread dropping([&reading] {
        while (reading.load()) {
            look::FontFileStream::dropBlocks();
        }
    });
    // Start 1 and step 101 reach many glyphs the earlier passes did not draw. The result is kept
    // and checked only after the join: leaving the test with the thread still running would end
    // the program.
    const int differing = sameGlyphs(1, 101);
    // The flag must fall before the join, or the join would wait forever; the faces are closed
    // only when the thread is gone.
    reading = false;
    dropping.join();
    EXPECT_EQ(differing, 0) << "while another thread dropped the blocks";
    FT_Done_Face(mappedFace);
    FT_Done_Face(readFace);
}

TEST_F(FreeType, FailsWhereFreeTypeFailsAndLeavesNoFileOpen) {
    // mkdtemp writes the folder's real name over the six X's, so it needs the string's own buffer.
    std::string made = ::testing::TempDir() + "keytutor-fonts-XXXXXX";
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const std::string folder = made + "/";
    const auto write = [&folder](const char* name, const std::string& bytes) {
        const std::string path = folder + name;
        // The stream is a temporary, closed at the end of this statement; the file is complete
        // when its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    std::string sans;
    if (std::ifstream file{look::kOwnFonts[2].file, std::ios::binary}) {
        sans.assign(std::istreambuf_iterator<char>(file), {});
    }
    // Above 4096 bytes, both cuts below, the first 2048 bytes and the half, really lose part of
    // the font.
    ASSERT_GT(sans.size(), 4096u) << look::kOwnFonts[2].file;
    struct Row {
        const char* name;
        std::string path;
        FT_Long index;
    };
    // The last row is no failure: for index -1 FreeType returns a face that serves to tell how
    // many faces the file has.
    const Row rows[] = {
        {"no such file", folder + "keytutor-no-such-font.ttf", 0},
        {"an empty file", write("keytutor-empty.ttf", ""), 0},
        {"a folder", folder, 0},
        {"not a font", write("keytutor-not-a-font.ttf", std::string(100000, 'x')), 0},
        {"the table directory only", write("keytutor-cut-short.ttf", sans.substr(0, 2048)), 0},
        {"half of the file", write("keytutor-half.ttf", sans.substr(0, sans.size() / 2)), 0},
        {"a face the file does not have", look::kOwnFonts[2].file, 5},
        {"the collection's faces counted (index -1)", look::kOwnFonts[0].file, -1},
    };
    const int before = openDescriptors();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FT_Face mappedFace = nullptr;
        FT_Face readFace = nullptr;
        // FreeType's own answer is the expected value, so the rows name no error codes.
        const FT_Error freeType = FT_New_Face(library_, row.path.c_str(), row.index, &mappedFace);
        const FT_Error read = look::FontFileStream::openFace(library_, row.path.c_str(), row.index, &readFace);
        EXPECT_EQ(read, freeType);
        EXPECT_EQ(readFace == nullptr, mappedFace == nullptr);
        if (readFace != nullptr && mappedFace != nullptr) {
            EXPECT_EQ(faceSummary(readFace), faceSummary(mappedFace));
        }
        // Rows that failed pass null here, which FT_Done_Face refuses without harm, so no branch
        // is needed.
        FT_Done_Face(mappedFace);
        FT_Done_Face(readFace);
        EXPECT_EQ(openDescriptors(), before) << "every file closed with its face";
    }
    EXPECT_EQ(look::FontFileStream::openFace(library_, nullptr, 0, nullptr), FT_Err_Invalid_Argument);
}

TEST_F(FreeType, KeepsTheFileOpenWhileTheFaceLives) {
    const char* file = look::kOwnFonts[2].file;
    ASSERT_TRUE(exists(file));
    const int before = openDescriptors();
    FT_Face face = nullptr;
    ASSERT_EQ(look::FontFileStream::openFace(library_, file, 0, &face), 0);
    // A read face holds one descriptor for as long as it lives.
    EXPECT_EQ(openDescriptors(), before + 1);
    EXPECT_FALSE(mapped(file));
    FT_Face mappedFace = nullptr;
    ASSERT_EQ(look::FontFileStream::openFaceMapped(library_, file, 0, &mappedFace), 0);
    EXPECT_TRUE(mapped(file)) << "FreeType's own opening maps the file: the check above can see a mapping";
    FT_Done_Face(mappedFace);
    FT_Done_Face(face);
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(FreeType, ReadsOnlySoManyFacesAtOnceAndMapsTheRest) {
    const char* file = look::kOwnFonts[2].file;
    ASSERT_TRUE(exists(file));
    const int before = openDescriptors();
    // Eight more than there are streams: the last eight opens must still succeed, but by mapping.
    // A mapped face keeps no descriptor, so the count stops at kMaxStreams above the start.
    constexpr int kFaces = look::FontFileStream::kMaxStreams + 8;
    std::vector<FT_Face> faces(kFaces, nullptr);
    for (FT_Face& face : faces) {
        ASSERT_EQ(look::FontFileStream::openFace(library_, file, 0, &face), 0);
    }
    EXPECT_EQ(openDescriptors(), before + look::FontFileStream::kMaxStreams);
    EXPECT_TRUE(mapped(file)) << "the faces beyond the streams are mapped";
    // The first face was opened while streams were free, so closing it gives one back. If the next
    // open mapped the file instead of taking that stream, the count would be one short.
    FT_Done_Face(faces.front());
    FT_Face again = nullptr;
    ASSERT_EQ(look::FontFileStream::openFace(library_, file, 0, &again), 0);
    EXPECT_EQ(openDescriptors(), before + look::FontFileStream::kMaxStreams) << "a closed face's stream is free again";
    faces.front() = again;
    for (FT_Face face : faces) {
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 12), 0);
    }
    // The last face is a mapped one, so its glyph is the measure for the read faces too. The
    // string is a copy and outlives the faces closed in the loop.
    const std::string a = glyph(faces.back(), FT_Get_Char_Index(faces.back(), U'A'));
    EXPECT_NE(a, "no glyph");
    for (FT_Face face : faces) {
        EXPECT_EQ(glyph(face, FT_Get_Char_Index(face, U'A')), a) << "read and mapped faces draw alike";
        FT_Done_Face(face);
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_FALSE(mapped(file));
}

} // namespace
