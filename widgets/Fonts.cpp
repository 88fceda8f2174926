/*
 * Builds fonts by pixel size under fixed family names and registers substitute families for those
 * names. The builders only put the name into the QFont; Qt consults the substitutions when it
 * resolves the font, so installFontSubstitutions has to run before text is first measured or
 * drawn.
 */
#include "widgets/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace widgets {

namespace {

QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// True when UMing has a bitmap strike for text of pixelSize on this screen.
bool hasStrike(int pixelSize) {
    // Without an application object the ratio is 1. A strike needs a whole number of device
    // pixels: 12 at ratio 1.25 gives 15 and goes on to the range test, while 15 gives 18.75 and
    // fails.
    const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const double devicePixels = pixelSize * ratio;
    return devicePixels == std::floor(devicePixels) && devicePixels >= kFirstStrikePixels &&
           devicePixels <= kLastStrikePixels;
}

} // namespace

void installFontSubstitutions() {
    // Each list is in order of preference. insertSubstitutions appends only families not yet
    // listed, so a second call adds no duplicates.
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
    QFont font = pixelFont(QStringLiteral("SimSun"), pixelSize, bold);
    if (hasStrike(pixelSize)) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}

QFont kaiFont(int pixelSize, bool bold) {
    return pixelFont(QStringLiteral("KaiTi_GB2312"), pixelSize, bold);
}

QFont sansFont(int pixelSize) {
    return pixelFont(QStringLiteral("MS Sans Serif"), pixelSize, false);
}

QFont rowFont(int pixelSize, bool bold) {
    QFont font = songFont(pixelSize, bold);
    // setFamilies replaces the family set by songFont, so SimSun is named again to supply the
    // characters Inconsolata lacks. The style strategy stays, so NoAntialias, where songFont chose
    // it, applies to both faces.
    font.setFamilies({QStringLiteral("Inconsolata"), QStringLiteral("SimSun")});
    return font;
}

} // namespace widgets
