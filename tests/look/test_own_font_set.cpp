// The program's own font set: fontconfig knows the program's fonts and no
// other, and renders each of them, at every size and weight the program
// uses, as the system's configuration renders it.
#include "look/core/OwnFontSet.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Builds one fontconfig configuration from the program's own XML and loads the system's beside it,
// matches the same patterns in both and compares the results as text; the own configuration's font
// list is then checked for files, folders and an emoji. Config pointers own the configurations,
// which are passed by hand to each fontconfig call here. Tests on the OwnFontSet fixture are
// skipped where the set is reported unavailable, while the OwnFontSetChoice tests run regardless
// and check that report and the judging of font files.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

Config ownConfig() {
    // Starts empty, so the configuration holds only what the XML brings in. The XML must be parsed
    // before the fonts are built, since it names where to look for them.
    Config config(FcConfigCreate());
    const std::string xml = look::ownFontConfiguration();
    EXPECT_EQ(FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue),
              FcTrue);
    EXPECT_EQ(FcConfigBuildFonts(config.get()), FcTrue);
    return config;
}

Config systemConfig() {
    return Config(FcInitLoadConfigAndFonts());
}

// What Qt takes from fontconfig to open and render a face: which face, and
// every rendering setting of the match.
std::string rendering(FcConfig* config, const char* family, int pixelSize, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The configuration's rules come first, then the defaults for whatever is still unset;
    // fontconfig expects both steps before a match.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string out;
    if (match != nullptr) {
        for (const char* property : {FC_FILE, FC_INDEX, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT,
                                     FC_EMBEDDED_BITMAP, FC_EMBOLDEN, FC_RGBA, FC_LCD_FILTER, FC_SPACING,
                                     FC_GLOBAL_ADVANCE, FC_MINSPACE, FC_MATRIX, FC_PIXEL_SIZE, FC_WEIGHT}) {
            FcValue value;
            // A property the match lacks is left out of the text, so a setting present in only one
            // of the two configurations makes the strings differ.
            if (FcPatternGet(match, property, 0, &value) == FcResultMatch) {
                // A pattern with this one property lets FcNameUnparse write a value of whatever
                // type, name included. The value belongs to the match, which is therefore
                // destroyed only after the loop.
                FcPattern* one = FcPatternCreate();
                FcPatternAdd(one, property, value, FcFalse);
                FcChar8* text = FcNameUnparse(one);
                out += reinterpret_cast<const char*>(text);
                FcStrFree(text);
                FcPatternDestroy(one);
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return out;
}

// The faces a configuration lists: file, family, and whether it has a
// glyph for `character`.
struct Face {
    std::string file;
    std::string family;
    bool hasCharacter = false;
};

std::vector<Face> listedFaces(FcConfig* config, FcChar32 character) {
    // An empty pattern fits every font; the object set limits what is returned of each.
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_CHARSET, nullptr);
    FcFontSet* fonts = FcFontList(config, any, objects);
    std::vector<Face> faces;
    for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcCharSet* characters = nullptr;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family);
        FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &characters);
        // The strings belong to the font set and are copied here, before it is destroyed below.
        faces.push_back({reinterpret_cast<const char*>(file), reinterpret_cast<const char*>(family),
                         characters != nullptr && FcCharSetHasChar(characters, character) == FcTrue});
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
    return faces;
}

std::string_view folderOf(std::string_view file) {
    // The result is a view into the caller's string. Without a slash rfind gives npos and the
    // whole name comes back.
    return file.substr(0, file.rfind('/'));
}

class OwnFontSet : public testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = look::ownFontSetUnavailable(); !why.empty()) {
            // A skip in SetUp keeps the test's body from running.
            GTEST_SKIP() << "the own font set is not used here: " << why;
        }
    }
};

TEST_F(OwnFontSet, RendersEveryFaceAsTheSystemDoesAtEverySizeAndWeight) {
    const Config own = ownConfig();
    const Config system = systemConfig();
    for (const char* family : {"AR PL UMing CN", "AR PL UMing TW", "AR PL UKai CN", "DejaVu Sans", "Inconsolata"}) {
        for (const int pixelSize : {11, 12, 13, 14, 15, 16, 19, 20, 21, 24, 29, 35}) {
            for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
                const std::string ours = rendering(own.get(), family, pixelSize, weight);
                // Without a match the text is empty, and two empty texts would pass as equal
                // below.
                EXPECT_FALSE(ours.empty());
                EXPECT_EQ(ours, rendering(system.get(), family, pixelSize, weight))
                    << family << " " << pixelSize << " px, weight " << weight;
            }
        }
    }
}

TEST_F(OwnFontSet, ListsOnlyTheFoldersOfTheProgramsFonts) {
    const Config own = ownConfig();
    const std::vector<Face> faces = listedFaces(own.get(), 'A');
    for (const look::OwnFont& font : look::kOwnFonts) {
        const bool listed =
            std::any_of(faces.begin(), faces.end(), [&](const Face& face) { return face.file == font.file; });
        EXPECT_TRUE(listed) << font.file;
    }
    // The other direction: nothing from elsewhere may be listed. Only the folder is compared,
    // because a listed folder may hold further fonts, and a collection file gives one entry for
    // each of its faces.
    for (const Face& face : faces) {
        const bool inOwnFolder = std::any_of(look::kOwnFonts.begin(), look::kOwnFonts.end(), [&](const auto& font) {
            return folderOf(face.file) == folderOf(font.file);
        });
        EXPECT_TRUE(inOwnFolder) << face.file;
    }
    EXPECT_LT(faces.size(), 40U);
}

// An emoji pasted into a row still shows, in DejaVu Sans's black-and-white
// face (its emoticons), whatever colour faces the desktop has installed.
TEST_F(OwnFontSet, DrawsAnEmojiWithTheUiFace) {
    const Config own = ownConfig();
    std::string covering;
    for (const Face& face : listedFaces(own.get(), 0x1F600)) {
        if (face.hasCharacter) {
            // The semicolon closes each name, so that "DejaVu Sans Mono;" is not taken for "DejaVu
            // Sans;".
            covering += face.family + ";";
        }
    }
    EXPECT_NE(covering.find("DejaVu Sans;"), std::string::npos) << covering;
}

// A configuration the environment names is the learner's choice: it is
// left to fontconfig, as is everything where a font is missing.
TEST(OwnFontSetChoice, IsLeftOutWhereTheEnvironmentNamesAConfiguration) {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        const char* before = std::getenv(variable);
        // The value is copied because setenv may invalidate what getenv returned; after that, the
        // pointer is only compared with null.
        const std::string kept = before != nullptr ? before : "";
        setenv(variable, "/etc/fonts/fonts.conf", 1);
        EXPECT_EQ(look::ownFontSetUnavailable(), std::string(variable) + " is set");
        EXPECT_FALSE(look::useOwnFontSet());
        // Put back before the next pass, so the answer there names the other variable. One that
        // was not set is removed, not left as an empty value.
        if (before != nullptr) {
            setenv(variable, kept.c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
}

// A font file is judged as drawing will open it: the installed faces load;
// a damaged file (random bytes, a cut header), an empty one or none do not.
TEST(OwnFontSetChoice, AFontFileCountsOnlyWhereItLoads) {
    const std::string folder = testing::TempDir();
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = folder + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    };
    std::string random(4096, '\0');
    for (std::size_t i = 0; i < random.size(); ++i) {
        // Fixed arithmetic gives the same bytes in every run. The cast keeps the low eight bits
        // after the shift: byte 0 is 0, byte 1 is 0xBB.
        random[i] = static_cast<char>((i * 2654435761U) >> 13);
    }
    struct Row {
        const char* name;
        std::string path;
        bool loads;
    };
    // The header's length of 12 is given because it contains zero bytes, at the first of which a
    // plain C string would end.
    const Row rows[] = {
        {"every installed own font", "", true},
        {"random bytes", write("random.ttc", random), false},
        {"a collection's header and nothing more", write("cut.ttc", std::string("ttcf\0\1\0\0\0\0\0\1", 12)), false},
        {"an empty file", write("empty.ttf", ""), false},
        {"no file", folder + "none.ttf", false},
    };
    for (const Row& row : rows) {
        // The empty path stands for all the own fonts, each of which must load; the other rows
        // carry their own expected answer.
        if (row.path.empty()) {
            for (const look::OwnFont& font : look::kOwnFonts) {
                EXPECT_TRUE(look::fontFileLoads(font.file)) << font.file;
            }
        } else {
            EXPECT_EQ(look::fontFileLoads(row.path.c_str()), row.loads) << row.name;
        }
    }
}

} // namespace
