#include "look/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QStringList>

#include <cmath>

namespace look {

namespace {

// The installed family that `name` stands for: `name` itself if installed,
// else the first installed one of its substitutes, else `name`. Qt looks a
// family it does not have (SimSun on Linux) up through fontconfig's whole
// sorted fallback list, for each script, before it tries the substitutes:
// about a millisecond each at start-up, for the same face in the end.
// Asking for that face by its own name skips the search; glyphs the face
// lacks still come from the system's fallback fonts. Resolved once per
// name and substitution list (main thread only, like every QFont here).
QString installedFamily(const QString& name) {
    static QHash<QString, QString> resolved;
    const QStringList substitutes = QFont::substitutes(name);
    const QString key = name + QLatin1Char('\n') + substitutes.join(QLatin1Char('\n'));
    if (const auto found = resolved.constFind(key); found != resolved.cend()) {
        return *found;
    }
    const QStringList installed = QFontDatabase::families();
    QString family = name;
    if (!installed.contains(name, Qt::CaseInsensitive)) {
        for (const QString& substitute : substitutes) {
            if (installed.contains(substitute, Qt::CaseInsensitive)) {
                family = substitute;
                break;
            }
        }
    }
    resolved.insert(key, family);
    return family;
}

QFont pixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(installedFamily(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// True when UMing has a bitmap strike for text of pixelSize on this screen.
bool hasStrike(int pixelSize) {
    const double ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const double devicePixels = pixelSize * ratio;
    return devicePixels == std::floor(devicePixels) && devicePixels >= kFirstStrikePixels &&
           devicePixels <= kLastStrikePixels;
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
    QFont font = pixelFont(QStringLiteral("SimSun"), pixelSize, bold);
    if (hasStrike(pixelSize)) {
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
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
    font.setFamilies({QStringLiteral("Inconsolata"), installedFamily(QStringLiteral("SimSun"))});
    return font;
}

QFont shaped(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    return font;
}

} // namespace look
