// FontFileStream: a font file FreeType reads with pread instead of mapping
// it whole.
//
// FreeType's own FT_New_Face maps the file. Where the kernel keeps a
// file's page cache in large folios and maps a whole folio at a fault
// (Linux 7.3 here; older kernels map 64 kB around it), each table or
// glyph FreeType touches brings up to 256 kB of the file into the
// program's resident memory: 7.7 MB of AR PL UMing for the first frame
// (3.3 MB with 64 kB), of which FreeType reads under 2 MB. Through this stream FreeType copies
// the tables it keeps (about 0.8 MB of UMing) into its own memory and
// reads each glyph as it loads it; the rest of the file stays out of the
// program.
//
// FreeType reads a glyph's metrics two bytes at a time: reads shorter
// than a block are served from a few 4 kB blocks of the file kept with
// the face, so that a glyph costs a system call or two, not dozens. Most
// glyphs are loaded while the first frame is drawn; dropBlocks() then
// gives the blocks of every stream back (64 kB a face), and a stream makes
// them again at its next short read.
//
// openFace keeps FT_New_Face's contract: the same face, the same errors.
// A path that is not a regular file of some bytes, and a file FreeType
// knows only by its path (a Mac resource fork), are opened FreeType's own
// way. The stream keeps its file open and closes with the face. At most
// kMaxStreams faces are read at once, the rest mapped: where the program
// falls back on the desktop's fonts, Qt may open a face of every one of
// them looking for a character, and a descriptor each would run the
// program out of descriptors. A face is used by one thread at a time (as
// FreeType requires); a stream's blocks have a lock only because
// dropBlocks() may be called from another thread.
//
// Plain C++ over FreeType's C library; no Qt.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

namespace look {

class FontFileStream {
public:
    static FT_Error openFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face);

    // FreeType's own opening (the whole file mapped), as FT_New_Face does.
    static FT_Error openFaceMapped(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face);

    // How many faces are read through a stream at once, at most.
    static constexpr int kMaxStreams = 32;

    // Frees the blocks every stream holds now; from any thread.
    static void dropBlocks();

    // How many blocks the streams hold now, all together.
    static int heldBlocks();

    FontFileStream(const FontFileStream&) = delete;
    FontFileStream& operator=(const FontFileStream&) = delete;

private:
    static constexpr std::size_t kBlockSize = 4096;
    static constexpr std::size_t kBlocks = 16;

    struct Block {
        unsigned long index = 0;
        unsigned long length = 0; // 0: holds nothing yet
        unsigned long used = 0;   // when last read, for replacing the oldest
        std::array<unsigned char, kBlockSize> bytes{};
    };

    FontFileStream(int descriptor, unsigned long size);
    ~FontFileStream();

    static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
    static void close(FT_Stream stream);

    unsigned long readFile(unsigned long offset, unsigned char* buffer, unsigned long count) const;
    unsigned long readThroughBlocks(unsigned long offset, unsigned char* buffer, unsigned long count);
    const Block* block(unsigned long index);

    // How many streams exist now.
    static int openStreams();

    FT_StreamRec record_{};
    int descriptor_;
    std::mutex blocksLock_; // the blocks and their clock
    unsigned long clock_ = 0;
    std::unique_ptr<std::array<Block, kBlocks>> blocks_; // made at the first short read
    // The streams that exist, linked through themselves rather than held in
    // a container: a face may close while static objects are destroyed.
    FontFileStream* next_ = nullptr;
    FontFileStream* previous_ = nullptr;
};

} // namespace look
