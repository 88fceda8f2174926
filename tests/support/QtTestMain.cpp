// The main of every widget test: QApplication on the offscreen platform
// (unless the environment names another), the classic style and the font
// substitutions of the program, then GoogleTest.
#include "widgets/Fonts.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("keytutor"));
    QApplication::setApplicationDisplayName(QStringLiteral("键韵V3.0"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    widgets::installFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
