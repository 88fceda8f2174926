/*
 * Builds the palette in three steps: the constructor fills all colour groups, single roles are
 * then replaced, and last the disabled group gets its own text and selection colours.
 */
#include "look/ClassicScheme.h"

#include "look/ClassicPalette.h"

#include <QPalette>

namespace look {

QPalette classicSchemePalette() {
    using namespace classic;
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window.
    QPalette palette(kBlack, kButtonFace, kButtonHighlight, kButtonShadow, kButtonShadow, kBlack, kWhite, kWhite,
                     kButtonFace);
    palette.setColor(QPalette::Midlight, kButtonFace);
    palette.setColor(QPalette::Shadow, kDarkShadow);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::HighlightedText, kHighlightText);
    palette.setColor(QPalette::ToolTipBase, kInfoBackground);
    palette.setColor(QPalette::ToolTipText, kBlack);
    palette.setColor(QPalette::AlternateBase, kButtonFace);
    palette.setColor(QPalette::PlaceholderText, kButtonShadow);
    palette.setColor(QPalette::Link, kBlue);
    // Disabled text is the grey of the button shadow, as the scheme draws it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, kButtonShadow);
    }
    // Has to follow the Highlight and HighlightedText lines above: setColor without a group writes
    // every group and would overwrite these two.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kButtonShadow);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, kButtonFace);
    return palette;
}

} // namespace look
