// classicSchemePalette: the application palette of the classic desktop
// scheme, built from ClassicPalette. Installed once at start-up, it gives the
// menu bar, its popups, the message boxes and the tool tips the classic button
// face and the navy selection with white text, so that the parts Qt draws
// itself match the views, which set their own colours on top of it.
#pragma once

class QPalette;

namespace look {

QPalette classicSchemePalette();

} // namespace look
