// The program's own font set: fontconfig made to know only the fonts the
// program draws with, so that start-up costs the same whether the desktop
// has 100 faces installed or 3,000.
//
// The program names its four families itself (the Song face AR PL UMing,
// the Kai face AR PL UKai, the UI face DejaVu Sans, the rows' monospace
// Inconsolata). Left to itself, fontconfig parses every configuration file
// of the system and of its templates and lists every installed face, and Qt
// registers each one before the first text is laid out. useOwnFontSet()
// instead makes a configuration of the folders of those fonts and of the
// system's own rendering rules for them (hinting, antialiasing, subpixel
// order, the LCD filter, embedded bitmaps, synthetic bold: the files of
// /etc/fonts/conf.d that concern them, read where present, so the faces
// render as the system's configuration renders them), and makes it
// fontconfig's current one before Qt first asks. The learner's own font
// configuration (~/.config/fontconfig) and fonts elsewhere are not read:
// an emoji pasted into a row shows in DejaVu Sans's black-and-white face,
// not in a colour emoji face the desktop may have, and a character none of
// the faces has as the face's missing-glyph box.
//
// Nothing is changed, and fontconfig loads the system's configuration as it
// would have, where one of the font files is missing or does not load (a
// damaged file; a font the system lacks then fails over to another
// installed face, as before), where the
// environment names a configuration of its own (FONTCONFIG_FILE,
// FONTCONFIG_PATH). Call it before anything asks fontconfig (before the
// QApplication is made): a configuration loaded before would be replaced.
//
// Plain C++ over fontconfig's and FreeType's C libraries; no Qt.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

// fontconfig's configuration, as <fontconfig/fontconfig.h> declares it.
struct _FcConfig;

namespace look {

struct OwnFont {
    const char* family; // as fontconfig names it
    const char* file;   // where Debian's package installs it
};

// clang-format off
inline constexpr std::array<OwnFont, 5> kOwnFonts{{
    {"AR PL UMing CN", "/usr/share/fonts/truetype/arphic/uming.ttc"},
    {"AR PL UKai CN",  "/usr/share/fonts/truetype/arphic/ukai.ttc"},
    {"DejaVu Sans",    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans",    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Inconsolata",    "/usr/share/fonts/truetype/inconsolata/Inconsolata.otf"},
}};
// clang-format on

// The fontconfig configuration of the own font set, as XML.
std::string ownFontConfiguration();

// Why the own font set is not used here, or empty when it can be.
std::string ownFontSetUnavailable();

// Whether FreeType opens the font file (a face of it), as drawing it will.
bool fontFileLoads(const char* file);

// Where no face that fontconfig's current configuration lists for Chinese
// text loads, the line that says so; else empty. For where the own font
// set is not used (it loads the system's configuration).
std::string chineseFaceMissing();

// Makes the own font set fontconfig's current configuration; true when it
// did (see above for when it does not).
bool useOwnFontSet();

// The same in two steps. prepare() reads the configuration and lists the
// fonts into a configuration of their own, leaving fontconfig's current
// one alone, so it may run on another thread while nothing else asks
// fontconfig (it reads the environment, as fontconfig does: nothing may
// change the environment meanwhile); use() then makes it the current one.
// An empty set (unavailable, or refused by fontconfig) uses nothing.
class PreparedFontSet {
public:
    static PreparedFontSet prepare();

    // Makes it fontconfig's current configuration, once; true when it did.
    bool use();

private:
    struct Release {
        void operator()(_FcConfig* config) const;
    };

    std::unique_ptr<_FcConfig, Release> config_;
};

} // namespace look
