// The program's FT_Load_Sfnt_Table: Qt's font engines, asked for the size
// of a face's EBLC table, hear the size of its header (they only look
// whether the table is there), and lay text out as they do without it:
// every font the program draws with has the same metrics and widths.
// Anyone else asking is told the whole table.
#include "look/core/OwnFontSet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace {

std::string output(const char* program) {
    std::string text;
    if (FILE* pipe = ::popen(program, "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            text.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return text;
}

TEST(FontTables, QtLaysTextOutAsWithoutTheProgramsFreeTypeEntries) {
    const std::string plain = output(KEYTUTOR_PLAIN_PROBE);
    const std::string program = output(KEYTUTOR_PROGRAM_PROBE);
    ASSERT_NE(plain.find("song 12"), std::string::npos) << plain;
    ASSERT_NE(plain.find(look::kOwnFonts[0].family), std::string::npos) << "the Song face is drawn with";
    EXPECT_EQ(program, plain);
}

TEST(FontTables, OthersAreToldTheWholeTable) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, look::kOwnFonts[0].file, 0, &face), 0) << look::kOwnFonts[0].file;
    FT_ULong inDirectory = 0;
    FT_ULong tag = 0;
    FT_ULong length = 0;
    for (FT_UInt index = 0; FT_Sfnt_Table_Info(face, index, &tag, &length) == 0; ++index) {
        if (tag == TTAG_EBLC) {
            inDirectory = length;
        }
    }
    EXPECT_GT(inDirectory, 8u) << "the Song face has embedded bitmaps";
    length = 0;
    ASSERT_EQ(FT_Load_Sfnt_Table(face, TTAG_EBLC, 0, nullptr, &length), 0);
    EXPECT_EQ(length, inDirectory);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

} // namespace
