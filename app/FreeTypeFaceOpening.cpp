// FreeType for the whole program, in two places where the program's own
// definitions come first in the dynamic linker's search, before FreeType's,
// so that the libraries' calls reach them (the linker exports each because
// libraries the program links call it):
//
// - FT_New_Face: Qt's font engines, fontconfig and the program's own code
//   open faces through look::FontFileStream, which reads the font file
//   instead of mapping it (why: its header).
// - FT_Load_Sfnt_Table: Qt 6.4 reads a face's whole EBLC table (the index
//   of its embedded bitmaps, 405 kB in AR PL UMing) into a new buffer for
//   every font engine it makes, only to see whether the table is there,
//   and drops it: three times before the first frame, 0.35 to 0.5 ms of
//   the start-up in page faults and copying. Asked by Qt for the size of
//   that table, it is answered with the size of the table's header, which
//   Qt then reads: the table is there, as before. Everything else, and
//   anyone else's question, goes to FreeType as asked.
#include "look/core/FontFileStream.h"

#include <dlfcn.h>

#include <cstring>

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace {

// EBLC's version and number of strikes.
constexpr FT_ULong kEblcHeaderBytes = 8;

using LoadSfntTable = FT_Error (*)(FT_Face, FT_ULong, FT_Long, FT_Byte*, FT_ULong*);

LoadSfntTable freeTypesLoadSfntTable() {
    static const auto loaded = reinterpret_cast<LoadSfntTable>(dlsym(RTLD_NEXT, "FT_Load_Sfnt_Table"));
    return loaded;
}

// Whether the code at `address` is Qt Gui's (where its font engines are).
bool inQtGui(void* address) {
    Dl_info info{};
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "/libQt6Gui.so") != nullptr;
}

} // namespace

FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
    return look::FontFileStream::openFace(library, filepathname, face_index, aface);
}

FT_Error FT_Load_Sfnt_Table(FT_Face face, FT_ULong tag, FT_Long offset, FT_Byte* buffer, FT_ULong* length) {
    const LoadSfntTable load = freeTypesLoadSfntTable();
    if (load == nullptr) {
        return FT_Err_Unimplemented_Feature;
    }
    // A size question: no buffer, a length of 0.
    const bool sizeQuestion = buffer == nullptr && length != nullptr && *length == 0;
    const FT_Error error = load(face, tag, offset, buffer, length);
    if (error == 0 && sizeQuestion && tag == TTAG_EBLC && offset == 0 && *length > kEblcHeaderBytes &&
        inQtGui(__builtin_return_address(0))) {
        *length = kEblcHeaderBytes;
    }
    return error;
}
