/*
 * Opens a font face on a stream whose reads are answered by pread, falling back to FreeType
 * opening the path itself when a stream cannot be used. FreeType reaches the object through the
 * callbacks in record_: read() sends requests shorter than a block through a small cache and
 * longer ones straight to the file, and close() deletes the object. Live streams form a list
 * guarded by streamsLock, which is walked to count streams and to count or free their blocks.
 */
#include "look/core/FontFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace look {

namespace {

// The streams that exist, linked through their next_ and previous_.
std::mutex streamsLock;
FontFileStream* firstStream = nullptr;

} // namespace

FT_Error FontFileStream::openFace(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face) {
    if (path == nullptr) {
        return FT_Err_Invalid_Argument;
    }
    if (openStreams() >= kMaxStreams) {
        return openFaceMapped(library, path, faceIndex, face);
    }
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return FT_Err_Cannot_Open_Resource;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        ::close(descriptor);
        return openFaceMapped(library, path, faceIndex, face);
    }
    // Once constructed, the stream owns the descriptor and its destructor closes it; on the paths
    // before that, this function must.
    auto* stream = new (std::nothrow) FontFileStream(descriptor, static_cast<unsigned long>(status.st_size));
    if (stream == nullptr) {
        ::close(descriptor);
        return openFaceMapped(library, path, faceIndex, face);
    }
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream->record_;
    // FreeType closes the stream (close() below) when the face goes, and at
    // once where no face is made of it.
    const FT_Error error = FT_Open_Face(library, &args, faceIndex, face);
    // By now the failed open has deleted the stream, so the retry starts again from the path and
    // must not touch it.
    if (error == FT_Err_Unknown_File_Format) {
        return openFaceMapped(library, path, faceIndex, face);
    }
    return error;
}

FT_Error FontFileStream::openFaceMapped(FT_Library library, const char* path, FT_Long faceIndex, FT_Face* face) {
    FT_Open_Args args{};
    args.flags = FT_OPEN_PATHNAME;
    args.pathname = const_cast<char*>(path);
    return FT_Open_Face(library, &args, faceIndex, face);
}

FontFileStream::FontFileStream(int descriptor, unsigned long size) : descriptor_(descriptor) {
    record_.size = size;
    record_.descriptor.pointer = this;
    record_.read = &FontFileStream::read;
    record_.close = &FontFileStream::close;
    // Linked last, so a thread walking the list finds the record already filled in.
    const std::lock_guard<std::mutex> streams(streamsLock);
    next_ = firstStream;
    if (next_ != nullptr) {
        next_->previous_ = this;
    }
    firstStream = this;
}

FontFileStream::~FontFileStream() {
    {
        // Unlinking waits for a walk in progress, so dropBlocks() cannot reach a stream whose
        // members are being destroyed. With no previous stream this one is the head, and
        // firstStream moves on instead.
        const std::lock_guard<std::mutex> streams(streamsLock);
        (previous_ != nullptr ? previous_->next_ : firstStream) = next_;
        if (next_ != nullptr) {
            next_->previous_ = previous_;
        }
    }
    ::close(descriptor_);
}

int FontFileStream::openStreams() {
    const std::lock_guard<std::mutex> streams(streamsLock);
    int count = 0;
    for (const FontFileStream* stream = firstStream; stream != nullptr; stream = stream->next_) {
        ++count;
    }
    return count;
}

void FontFileStream::dropBlocks() {
    const std::lock_guard<std::mutex> streams(streamsLock);
    for (FontFileStream* stream = firstStream; stream != nullptr; stream = stream->next_) {
        // Lock order is streamsLock, then blocksLock_. A short read takes only the second, so the
        // two cannot deadlock.
        const std::lock_guard<std::mutex> blocks(stream->blocksLock_);
        stream->blocks_.reset();
    }
}

int FontFileStream::heldBlocks() {
    const std::lock_guard<std::mutex> streams(streamsLock);
    int held = 0;
    for (FontFileStream* stream = firstStream; stream != nullptr; stream = stream->next_) {
        const std::lock_guard<std::mutex> blocks(stream->blocksLock_);
        if (stream->blocks_) {
            held += static_cast<int>(std::count_if(stream->blocks_->begin(), stream->blocks_->end(),
                                                   [](const Block& block) { return block.length != 0; }));
        }
    }
    return held;
}

unsigned long FontFileStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* self = static_cast<FontFileStream*>(stream->descriptor.pointer);
    if (count == 0) {
        // A seek: non-zero is an error.
        return offset > stream->size ? 1 : 0;
    }
    if (offset >= stream->size) {
        return 0;
    }
    // Cuts the request at the end of the file: with a size of 10000, 50 bytes at offset 9990
    // become 10. The check above keeps the subtraction from wrapping.
    count = std::min(count, stream->size - offset);
    return count < kBlockSize ? self->readThroughBlocks(offset, buffer, count) : self->readFile(offset, buffer, count);
}

void FontFileStream::close(FT_Stream stream) {
    // The record lies inside the object, so `stream` dangles after this.
    delete static_cast<FontFileStream*>(stream->descriptor.pointer);
}

unsigned long FontFileStream::readFile(unsigned long offset, unsigned char* buffer, unsigned long count) const {
    unsigned long done = 0;
    while (done < count) {
        // pread takes its offset explicitly, so no file position is kept between calls.
        const ssize_t got = ::pread(descriptor_, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break; // FreeType takes a short read as the error it is
        }
        done += static_cast<unsigned long>(got);
    }
    return done;
}

unsigned long FontFileStream::readThroughBlocks(unsigned long offset, unsigned char* buffer, unsigned long count) {
    // Held until the copying ends, as dropBlocks() could otherwise free the bytes being copied.
    const std::lock_guard<std::mutex> blocks(blocksLock_);
    unsigned long done = 0;
    while (done < count) {
        const unsigned long at = offset + done;
        const Block* held = block(at / kBlockSize);
        const unsigned long within = at % kBlockSize;
        if (held == nullptr || held->length <= within) {
            break;
        }
        // A read may straddle two blocks: 20 bytes at offset 4090 take 6 from block 0, then 14
        // from the start of block 1.
        const unsigned long part = std::min(count - done, held->length - within);
        std::memcpy(buffer + done, held->bytes.data() + within, part);
        done += part;
    }
    return done;
}

// Finds a block or reads it over the least recently used one. The caller holds blocksLock_, and
// the result is good only until the next call or the lock's release.
const FontFileStream::Block* FontFileStream::block(unsigned long index) {
    if (!blocks_) {
        blocks_.reset(new (std::nothrow) std::array<Block, kBlocks>());
        if (!blocks_) {
            return nullptr;
        }
    }
    Block* oldest = &(*blocks_)[0];
    for (Block& held : *blocks_) {
        if (held.length != 0 && held.index == index) {
            held.used = ++clock_;
            return &held;
        }
        // Unfilled blocks have a `used` of 0, below any clock value given out, so they are taken
        // before a filled one is replaced.
        if (held.used < oldest->used) {
            oldest = &held;
        }
    }
    oldest->index = index;
    // A failed read leaves length 0, which the search above skips, so the block is read afresh
    // next time.
    oldest->length = readFile(index * kBlockSize, oldest->bytes.data(), kBlockSize);
    oldest->used = ++clock_;
    return oldest->length != 0 ? oldest : nullptr;
}

} // namespace look
