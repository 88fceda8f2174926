// OwnFontSet: fontconfig made to know only the fonts the program draws
// with (AR PL UMing and UKai, DejaVu Sans, Inconsolata), with the system's
// rendering rules for them, so that start-up costs the same whatever the
// number of installed faces. The learner's own fontconfig configuration
// and fonts elsewhere are not read.
//
// Nothing is changed (the system's configuration as fontconfig would load
// it) where a file of them is missing or does not load, or where
// FONTCONFIG_FILE or FONTCONFIG_PATH names a configuration. Call it before
// anything asks fontconfig (before QApplication).
//
// Plain C++ over fontconfig's and FreeType's C libraries; no Qt.
// Why: docs/investigations.md, "The own font set".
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
