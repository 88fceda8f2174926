// font_metrics_probe: prints, a line each, the height metrics and the
// width of the window's words that Qt gives for every font the program
// draws with, at every size of the Song face's strikes and the sizes
// around them, on the offscreen platform with the program's own font set.
// Built twice: as Qt links FreeType, and with the program's own FreeType
// entry points (test_font_tables compares the two).
#include "look/Fonts.h"
#include "look/core/OwnFontSet.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    look::useOwnFontSet();
    QGuiApplication application(argc, argv);
    look::installFontSubstitutions();
    const QString words = QStringLiteral("键韵V3.0 练习 测试 The quick AV");
    for (int pixels = look::kFirstStrikePixels - 2; pixels <= look::kLastStrikePixels + 4; ++pixels) {
        for (const bool bold : {false, true}) {
            const struct {
                const char* name;
                QFont font;
            } fonts[] = {{"song", look::songFont(pixels, bold)},
                         {"kai", look::kaiFont(pixels, bold)},
                         {"sans", look::sansFont(pixels)},
                         {"row", look::rowFont(pixels, bold)}};
            for (const auto& [name, font] : fonts) {
                const QFontMetricsF metrics(font);
                std::printf("%s %d%s %s: ascent %g descent %g leading %g height %g width %g\n", name, pixels,
                            bold ? " bold" : "", qPrintable(QFontInfo(font).family()), metrics.ascent(),
                            metrics.descent(), metrics.leading(), metrics.height(), metrics.horizontalAdvance(words));
            }
        }
    }
    return 0;
}
