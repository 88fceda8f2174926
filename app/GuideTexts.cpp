#include "app/GuideTexts.h"

#include "app/BuildSettings.h"

#include <QString>

namespace app {

QString helpText() {
    return QString();
}

QString aboutText() {
    return QString();
}

} // namespace app
