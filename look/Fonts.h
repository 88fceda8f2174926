// Fonts: the program's faces. Texts are drawn in the Song face ("宋体",
// SimSun) and the cover caption in the Kai face ("楷体_GB2312"); the window's
// own default is MS Sans Serif. installFontSubstitutions maps those names to
// the fonts a Debian desktop has (AR PL UMing, AR PL UKai, DejaVu Sans), so the
// look does not depend on whichever CJK font fontconfig would pick. The
// fonts below name that installed family itself (font().family() is
// "AR PL UMing CN", not "SimSun"), which spares Qt a fallback search per
// family and script at start-up; the face drawn is the same.
//
// AR PL UMing carries hand-drawn bitmaps for 11 to 16 pixels (its embedded
// strikes, the classic look of small Song text). Those sizes are drawn
// without anti-aliasing, which makes FreeType use the strikes: every stroke
// pixel is solid. Where the screen scales the text past 16 device pixels no
// strike fits, and the outline is smoothed as at every larger size.
//
// The typing tests' rows and the drill prompts show Latin that must tell l
// from 1 and O from 0; rowFont puts a half-width monospace Latin (Inconsolata,
// whose advance is half an em like UMing's Latin) before the Song face, so
// each character keeps its width and Chinese still comes from the Song face.
//
// The program's own texts (menus, labels, captions, the tests' passages, the
// drill's one-character input) are laid out without HarfBuzz
// (QFont::PreferNoShaping): their Chinese, Latin and digits need neither
// ligatures nor kerning in these faces, and are drawn pixel for pixel as
// shaped; Qt still shapes the scripts that need it. Left out, HarfBuzz's
// shaping code (about 0.5 MB of it resident) and its work for every label
// and key are not spent. Text the learner types in rows of their own (the
// free sheet, a test's input rows) may be any script, joined Arabic or
// combining marks: shaped(font) gives it back the full shaping.
#pragma once

class QFont;

namespace look {

void installFontSubstitutions();

// The smallest and largest pixel sizes of UMing's bitmap strikes.
inline constexpr int kFirstStrikePixels = 11;
inline constexpr int kLastStrikePixels = 16;

QFont songFont(int pixelSize, bool bold = false);
QFont kaiFont(int pixelSize, bool bold = false);
QFont sansFont(int pixelSize);
QFont rowFont(int pixelSize, bool bold = false);
// `font` with HarfBuzz's shaping, for text the learner types.
QFont shaped(QFont font);

} // namespace look
