// GuideTexts: the help and about texts that "使用帮助" and "软件作者" show in
// the message box. Lines are joined by carriage returns (character 13), with
// none after the last; the maker's contact data comes from the build
// settings. Showing the texts, and the beep before them, is the window's job.
#pragma once

class QString;

namespace app {

QString helpText();
QString aboutText();

} // namespace app
