// ApplicationSetup: start-up around QApplication.
//
// prepareStartup (before QApplication): small thread stacks under an
// address-space limit; a session bus or accessibility bus that does not
// answer within a second is left out for the run, said in one line; Qt's
// compose input context whatever QT_IM_MODULE says; the own font set.
// configureApplication (after it, before the window): the program's names,
// the classic style and palette, the font substitutions, Qt's strings in
// Chinese. useOwnFonts: the own font set alone (tests call it).
//
// Why each of these: docs/investigations.md, "Start-up".
#pragma once

namespace app {

void prepareStartup();
void useOwnFonts();
void configureApplication();

} // namespace app
