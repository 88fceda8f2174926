// Fonts: the program's faces. Texts are drawn in the Song face ("宋体",
// SimSun) and the cover caption in the Kai face ("楷体_GB2312"); the window's
// own default is MS Sans Serif. installFontSubstitutions maps those names to
// the fonts a Debian desktop has (AR PL UMing, AR PL UKai, DejaVu Sans), so the
// look does not depend on whichever CJK font fontconfig would pick.
#pragma once

class QFont;

namespace widgets {

void installFontSubstitutions();

QFont songFont(int pixelSize, bool bold = false);
QFont kaiFont(int pixelSize, bool bold = false);
QFont sansFont(int pixelSize);

} // namespace widgets
