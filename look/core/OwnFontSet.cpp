#include "look/core/OwnFontSet.h"

#include "look/core/FontFileStream.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace look {

namespace {

// The files of the system's configuration that decide how the own fonts
// render, each read where the system has it (ignore_missing): the global
// rendering choices an administrator makes by linking one of the
// alternatives into conf.d, then the font packages' own rules.
// clang-format off
constexpr std::array kRenderingRules{
    "09-autohint-if-no-hinting.conf",
    "10-autohint.conf",
    "10-hinting-full.conf",
    "10-hinting-medium.conf",
    "10-hinting-none.conf",
    "10-hinting-slight.conf",
    "10-no-antialias.conf",
    "10-yes-antialias.conf",
    "10-no-sub-pixel.conf",
    "10-sub-pixel-bgr.conf",
    "10-sub-pixel-rgb.conf",
    "10-sub-pixel-vbgr.conf",
    "10-sub-pixel-vrgb.conf",
    "10-unhinted.conf",
    "10-scale-bitmap-fonts.conf",
    "11-lcdfilter-default.conf",
    "11-lcdfilter-legacy.conf",
    "11-lcdfilter-light.conf",
    "20-unhint-small-dejavu-sans.conf",
    "25-arphic-ukai-render.conf",
    "25-arphic-uming-render.conf",
    "35-arphic-ukai-aliases.conf",
    "35-arphic-uming-aliases.conf",
    "41-arphic-ukai.conf",
    "41-arphic-uming.conf",
    "57-dejavu-sans.conf",
    "64-arphic-uming.conf",
    "65-fonts-arphic-ukai.conf",
    "75-arphic-ukai-select.conf",
    "90-arphic-ukai-embolden.conf",
    "90-arphic-uming-embolden.conf",
    "90-synthetic.conf",
};
// clang-format on

constexpr const char* kSystemRules = "/etc/fonts/conf.d/";

bool exists(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

std::string folderOf(std::string_view file) {
    return std::string(file.substr(0, file.rfind('/')));
}

} // namespace

std::string ownFontConfiguration() {
    std::string xml = "<?xml version=\"1.0\"?>\n"
                      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                      "<fontconfig>\n";
    std::set<std::string> folders;
    for (const OwnFont& font : kOwnFonts) {
        folders.insert(folderOf(font.file));
    }
    for (const std::string& folder : folders) {
        xml += "  <dir>" + folder + "</dir>\n";
    }
    // The caches the system and the user keep for those folders.
    xml += "  <cachedir>/var/cache/fontconfig</cachedir>\n"
           "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    for (const char* rule : kRenderingRules) {
        xml += std::string("  <include ignore_missing=\"yes\">") + kSystemRules + rule + "</include>\n";
    }
    // Never rescan: fontconfig would load the system's configuration again
    // if a folder changed while the program runs.
    xml += "  <config><rescan><int>0</int></rescan></config>\n"
           "</fontconfig>\n";
    return xml;
}

bool fontFileLoads(const char* file) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return true; // nothing to judge with: leave it to the drawing
    }
    FT_Face face = nullptr;
    // Mapped, FreeType's own way: the face closes at once, and its mapping
    // with it; read through FontFileStream, it would copy the tables it
    // keeps into this thread's memory first, for nothing. Under an
    // address-space limit (ulimit -v) it is read all the same: a mapping of
    // the whole file (UMing's 20 MB) may not fit beside the libraries
    // while Qt loads its own, and a good file would count as damaged.
    rlimit space{};
    const bool limited = getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY;
    const bool loads = (limited ? FontFileStream::openFace(library, file, 0, &face)
                                : FontFileStream::openFaceMapped(library, file, 0, &face)) == 0;
    if (loads) {
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return loads;
}

std::string chineseFaceMissing() {
    // The window's own words: 键韵.
    FcCharSet* chinese = FcCharSetCreate();
    FcCharSetAddChar(chinese, 0x952E);
    FcCharSetAddChar(chinese, 0x97F5);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, chinese);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, objects);
    bool found = false;
    for (int i = 0; faces != nullptr && i < faces->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            found = fontFileLoads(reinterpret_cast<const char*>(file));
        }
    }
    if (faces != nullptr) {
        FcFontSetDestroy(faces);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(chinese);
    return found ? std::string() : "no installed font can show Chinese: the window's Chinese text shows as boxes";
}

std::string ownFontSetUnavailable() {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return std::string(variable) + " is set";
        }
    }
    for (const OwnFont& font : kOwnFonts) {
        if (!exists(font.file)) {
            return std::string(font.file) + " is missing";
        }
        // A file that is there but does not load (damaged) would draw every
        // character of its family as a box, with nothing to fall back on.
        if (!fontFileLoads(font.file)) {
            return std::string(font.file) + " cannot be loaded";
        }
    }
    return {};
}

void PreparedFontSet::Release::operator()(FcConfig* config) const {
    FcConfigDestroy(config);
}

PreparedFontSet PreparedFontSet::prepare() {
    PreparedFontSet set;
    if (!ownFontSetUnavailable().empty()) {
        return set;
    }
    set.config_.reset(FcConfigCreate());
    const std::string xml = ownFontConfiguration();
    if (set.config_ == nullptr ||
        FcConfigParseAndLoadFromMemory(set.config_.get(), reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) !=
            FcTrue ||
        FcConfigBuildFonts(set.config_.get()) != FcTrue) {
        set.config_.reset();
    }
    return set;
}

bool PreparedFontSet::use() {
    // Takes a reference of its own: the configuration lives as long as the
    // program, as the one fontconfig would have loaded does.
    const bool current = config_ != nullptr && FcConfigSetCurrent(config_.get()) == FcTrue;
    config_.reset();
    return current;
}

bool useOwnFontSet() {
    return PreparedFontSet::prepare().use();
}

} // namespace look
