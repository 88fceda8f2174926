// The main of every widget test: QApplication on the offscreen platform
// (unless the environment names another), set up as the program sets itself
// up, then GoogleTest.
#include "app/ApplicationSetup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    app::useOwnFonts();
    QApplication application(argc, argv);
    app::configureApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
