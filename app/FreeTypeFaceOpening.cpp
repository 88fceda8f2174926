// FT_New_Face for the whole program: Qt's font engines, fontconfig and the
// program's own code open faces through look::FontFileStream, which reads
// the font file instead of mapping it (why: its header). The program's
// definition comes first in the dynamic linker's search, before
// FreeType's, so the libraries' calls reach it; the linker exports it
// because libraries the program links call it.
#include "look/core/FontFileStream.h"

FT_Error FT_New_Face(FT_Library library, const char* filepathname, FT_Long face_index, FT_Face* aface) {
    return look::FontFileStream::openFace(library, filepathname, face_index, aface);
}
