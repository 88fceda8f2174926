#include "widgets/Fonts.h"

#include <QFont>
#include <QStringList>

namespace widgets {

namespace {

QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace

void installFontSubstitutions() {
    const QStringList song{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                           QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
                          QStringLiteral("AR PL UMing CN")};
    const QStringList sans{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("KaiTi_GB2312"), kai);
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), kai);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

QFont songFont(int pixelSize, bool bold) {
    return pixelFont(QStringLiteral("SimSun"), pixelSize, bold);
}

QFont kaiFont(int pixelSize, bool bold) {
    return pixelFont(QStringLiteral("KaiTi_GB2312"), pixelSize, bold);
}

QFont sansFont(int pixelSize) {
    return pixelFont(QStringLiteral("MS Sans Serif"), pixelSize, false);
}

} // namespace widgets
