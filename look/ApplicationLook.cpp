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
    // What has no font of its own (a line edit while it is made, before it
    // takes its parent's; the edit fields' context menus) has the menus'
    // Song, not Qt's "Sans Serif", which fontconfig would first have to look
    // for among every face (and here finds only a mathematical one).
    QApplication::setFont(songFont(12));
    // The hover hints are the program's Song text too, solid like the labels.
    QToolTip::setFont(songFont(12));
}

} // namespace look
