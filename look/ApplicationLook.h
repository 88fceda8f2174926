// ApplicationLook: the classic look for the whole application, once
// QApplication exists: the classic style (a check mark on the checked menu
// item only), the classic scheme's palette after it, the font substitutions
// for the Windows font names, and the Song face for tool tips and for what
// has no font of its own (the application font). The program
// sets it up at start-up, and so do the tests of each library.
#pragma once

namespace look {

void applyClassicLook();

} // namespace look
