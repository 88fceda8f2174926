#include "desktop/DisplayFlush.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace desktop {

void flushDisplay() {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_flush(x11->connection());
    }
}

} // namespace desktop
