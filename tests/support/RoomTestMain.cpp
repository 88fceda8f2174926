// The main of a library's own widget tests: QApplication on the offscreen
// platform (unless the environment names another), with the program's own
// fonts, title and classic look, then GoogleTest. It links the look and
// nothing of the window, so that a library's tests reach only what that
// library links.
#include "look/ApplicationLook.h"
#include "look/core/OwnFontSet.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    look::useOwnFontSet();
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    look::applyClassicLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
