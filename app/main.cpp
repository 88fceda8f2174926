// Start-up: initialise the application, set its title, create the main
// window, and run the event loop until the window is closed.
#include "app/TForm1.h"
#include "widgets/DesktopFeedback.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.keytutor"));
    // The classic style draws a check mark on the checked menu item only.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    widgets::installFontSubstitutions();

    widgets::DesktopFeedback feedback;
    app::TForm1 form1(feedback);
    form1.show();
    return QApplication::exec();
}
