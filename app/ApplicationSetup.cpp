#include "app/ApplicationSetup.h"

#include "widgets/Fonts.h"

#include <QApplication>
#include <QStyleFactory>

namespace app {

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.keytutor"));
    // The classic style draws a check mark on the checked menu item only.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    widgets::installFontSubstitutions();
}

} // namespace app
