#include "app/ApplicationSetup.h"

#include "widgets/ClassicScheme.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace app {

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.keytutor"));
    // The classic style draws a check mark on the checked menu item only.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // After the style, which would otherwise bring its own palette: the
    // classic scheme's button face and navy selection for what Qt draws.
    QApplication::setPalette(widgets::classicSchemePalette());
    widgets::installFontSubstitutions();
}

} // namespace app
