/*
 * Fills in the Qt platform variable when it is unset or empty.
 */
#include "bench/AppSetup.h"

#include <QByteArray>
#include <QtGlobal>

namespace bench {

void defaultToOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

} // namespace bench
