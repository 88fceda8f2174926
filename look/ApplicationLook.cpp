#include "look/ApplicationLook.h"

#include "look/ClassicScheme.h"
#include "look/ClassicStyle.h"
#include "look/Fonts.h"

#include <QApplication>
#include <QToolTip>

namespace look {

void applyClassicLook() {
    QApplication::setStyle(new ClassicStyle);
    // After the style, which would otherwise bring its own palette: the
    // classic scheme's button face and navy selection for what Qt draws.
    QApplication::setPalette(classicSchemePalette());
    installFontSubstitutions();
    // The hover hints are the program's Song text too, solid like the labels.
    QToolTip::setFont(songFont(12));
}

} // namespace look
