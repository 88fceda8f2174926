#include "app/GuideTexts.h"

#include "app/BuildSettings.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>

namespace app {

namespace {

// The help text as the user reads it, line by line. Most lines are indented
// by four spaces; the second continues the first and is not. Its comma is
// the narrow one, its exclamation mark the full-width one.
constexpr std::array<const char*, 8> kHelpLines{
    "    本软件是一个专门训练键盘指法的学习软件。特别适用于",
    "刚学电脑打字或想把指法练熟的朋友,感谢您使用！",
    "    软件有以下功能特点：",
    "    一、界面简洁明了，容易使用，纯免费绿色软件。",
    "    二、软件设置了分组练习，循序渐进，并有键盘提示。",
    "    三、软件提供自由练习功能，您可以看稿或自由练习。",
    "    四、软件有测试功能，试试您学习的程度，学得如何。",
    "    五、欢迎提出宝贵的意见，以便软件做得更好。",
};
// The last help line: eight spaces, this, and the e-mail address.
constexpr const char* kHelpMailPrefix = "        我的E-mail:";

// The about text: each prefix is followed by the value from the build.
constexpr const char* kAboutName = "软件名:键韵V3.0";
constexpr const char* kAboutAuthorPrefix = "程序设计:";
constexpr const char* kAboutWebPrefix = "网址:";
constexpr const char* kAboutMailPrefix = "E-mail:";

QString joinLines(const QStringList& lines) {
    return lines.join(QChar(13));
}

} // namespace

QString helpText() {
    QStringList lines;
    for (const char* line : kHelpLines) {
        lines << QString::fromUtf8(line);
    }
    lines << QString::fromUtf8(kHelpMailPrefix) + QString::fromUtf8(kEmail);
    return joinLines(lines);
}

QString aboutText() {
    return joinLines({
        QString::fromUtf8(kAboutName),
        QString::fromUtf8(kAboutAuthorPrefix) + QString::fromUtf8(kAuthor),
        QString::fromUtf8(kAboutWebPrefix) + QString::fromUtf8(kWebAddress),
        QString::fromUtf8(kAboutMailPrefix) + QString::fromUtf8(kEmail),
    });
}

} // namespace app
