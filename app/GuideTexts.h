// GuideTexts: the help and about texts shown in the message box. Lines are
// separated by carriage returns; the contact data comes from the build.
#pragma once

class QString;

namespace app {

QString helpText();
QString aboutText();

} // namespace app
