// The program's own font set: fontconfig knows the program's fonts and no
// other, and renders each of them, at every size and weight the program
// uses, as the system's configuration renders it.
#include "look/core/OwnFontSet.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Lets a unique_ptr own a configuration, so each test gives its reference back on every way out,
// including a failed ASSERT that returns early.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// Builds the program's configuration from its XML text in memory and hands it to the caller
// without making it fontconfig's current one. The checks are EXPECT because ASSERT needs a
// function that returns void.
Config ownConfig() {
    Config config(FcConfigCreate());
    const std::string xml = look::ownFontConfiguration();
    EXPECT_EQ(FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue),
              FcTrue);
    // Scans the folders the XML named, so it has to follow the parsing; without it the
    // configuration would hold no fonts to match or list.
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
    // The configuration's rules edit the pattern first, then the defaults fill in what is still
    // unset. The other way round, rules that test for a missing property would find it already
    // set.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string out;
    // No match leaves the result empty, which the caller checks for separately.
    if (match != nullptr) {
        for (const char* property : {FC_FILE, FC_INDEX, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE, FC_AUTOHINT,
                                     FC_EMBEDDED_BITMAP, FC_EMBOLDEN, FC_RGBA, FC_LCD_FILTER, FC_SPACING,
                                     FC_GLOBAL_ADVANCE, FC_MINSPACE, FC_MATRIX, FC_PIXEL_SIZE, FC_WEIGHT}) {
            FcValue value;
            // Only the first value counts, and a property the match lacks adds nothing, so one
            // that is set under just one configuration shows up as a difference.
            if (FcPatternGet(match, property, 0, &value) == FcResultMatch) {
                // A pattern holding this one property makes fontconfig write name and value
                // together: a pixel size of 12 becomes ":pixelsize=12". The value still belongs to
                // the match; only the new pattern and the text are freed here.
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

class OwnFontSet : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (const std::string why = look::ownFontSetUnavailable(); !why.empty()) {
            GTEST_SKIP() << "the own font set is not used here: " << why;
        }
    }
};

TEST_F(OwnFontSet, RendersEveryFaceAsTheSystemDoesAtEverySizeAndWeight) {
    // Both configurations are loaded once, outside the loops, and serve all 5 × 12 × 2 = 120
    // combinations.
    const Config own = ownConfig();
    const Config system = systemConfig();
    for (const char* family : {"AR PL UMing CN", "AR PL UMing TW", "AR PL UKai CN", "DejaVu Sans", "Inconsolata"}) {
        for (const int pixelSize : {11, 12, 13, 14, 15, 16, 19, 20, 21, 24, 29, 35}) {
            for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
                const std::string ours = rendering(own.get(), family, pixelSize, weight);
                // Two failed matches would compare as equal, so an empty result has to fail by
                // itself.
                EXPECT_FALSE(ours.empty());
                EXPECT_EQ(ours, rendering(system.get(), family, pixelSize, weight))
                    << family << " " << pixelSize << " px, weight " << weight;
            }
        }
    }
}

TEST_F(OwnFontSet, ListsOnlyTheFoldersOfTheProgramsFonts) {
    const Config own = ownConfig();
    // A pattern without properties matches every font; the object set limits what each listed
    // entry carries.
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(own.get(), any, objects);
    ASSERT_NE(fonts, nullptr);
    for (const look::OwnFont& font : look::kOwnFonts) {
        bool listed = false;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
            listed = listed || std::string_view(reinterpret_cast<const char*>(file)) == font.file;
        }
        EXPECT_TRUE(listed) << font.file;
    }
    // Now the other direction: every listed file must lie in the folder of one of the own fonts.
    // Its neighbours there may be listed too, so folders are compared, not file names.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        const std::string_view path(reinterpret_cast<const char*>(file));
        bool inOwnFolder = false;
        for (const look::OwnFont& font : look::kOwnFonts) {
            // Hides the configuration of the same name inside this loop. Cutting at the last slash
            // turns "/a/b/x.ttf" into "/a/b".
            const std::string_view own(font.file);
            inOwnFolder = inOwnFolder || path.substr(0, path.rfind('/')) == own.substr(0, own.rfind('/'));
        }
        EXPECT_TRUE(inOwnFolder) << path;
    }
    EXPECT_LT(fonts->nfont, 40);
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
}

// An emoji pasted into a row still shows, in DejaVu Sans's black-and-white
// face (its emoticons), whatever colour faces the desktop has installed.
TEST_F(OwnFontSet, DrawsAnEmojiWithTheUiFace) {
    const Config own = ownConfig();
    FcPattern* any = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(own.get(), any, objects);
    ASSERT_NE(fonts, nullptr);
    std::string covering;
    for (int i = 0; i < fonts->nfont; ++i) {
        // Points into the listed font, so it is not freed here and is valid only until the font
        // set is destroyed.
        FcCharSet* characters = nullptr;
        FcChar8* family = nullptr;
        ASSERT_EQ(FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &characters), FcResultMatch);
        FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family);
        if (FcCharSetHasChar(characters, 0x1F600)) {
            // The semicolon closes each name, so that "DejaVu Sans Mono;" cannot pass for "DejaVu
            // Sans;" in the search below.
            covering += std::string(reinterpret_cast<const char*>(family)) + ";";
        }
    }
    EXPECT_NE(covering.find("DejaVu Sans;"), std::string::npos) << covering;
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(any);
}

// A configuration the environment names is the learner's choice: it is
// left to fontconfig, as is everything where a font is missing.
TEST(OwnFontSetChoice, IsLeftOutWhereTheEnvironmentNamesAConfiguration) {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        const char* before = std::getenv(variable);
        // Copied before setenv, which may invalidate the pointer from getenv. Afterwards that
        // pointer is only compared with null, to tell a variable that was unset from one that was
        // empty.
        const std::string kept = before != nullptr ? before : "";
        setenv(variable, "/etc/fonts/fonts.conf", 1);
        // EXPECT, not ASSERT: after a failure the loop must still go on to restore the variable
        // for the tests that follow in this process.
        EXPECT_EQ(look::ownFontSetUnavailable(), std::string(variable) + " is set");
        EXPECT_FALSE(look::useOwnFontSet());
        if (before != nullptr) {
            setenv(variable, kept.c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }
}

} // namespace
