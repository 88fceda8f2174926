#include "desktop/DisplayFlush.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace desktop {

void flushDisplay() {
    // The offscreen platform answers for X as well (it may drive GLX) but
    // holds no connection of its own.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
        xcb_flush(connection);
    }
}

} // namespace desktop
