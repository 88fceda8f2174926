#include "bench/AppSetup.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

void defaultToOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    const QDeadlineTimer deadline(5000);
    auto ready = [&window] {
        return window.windowHandle() != nullptr && window.windowHandle()->isExposed() && window.isActiveWindow();
    };
    while (!ready() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QApplication::processEvents();
    return ready();
}

} // namespace bench
