// Start-up: leave out a session bus that hangs, initialise the application,
// set its title, create the main window, and run the event loop until the
// window is closed.
#include "app/ApplicationSetup.h"
#include "app/TForm1.h"
#include "widgets/DesktopFeedback.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    app::leaveOutSilentSessionBus();
    QApplication application(argc, argv);
    app::configureApplication();

    widgets::DesktopFeedback feedback;
    app::TForm1 form1(feedback);
    form1.show();
    return QApplication::exec();
}
