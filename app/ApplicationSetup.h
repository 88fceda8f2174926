// configureApplication: the application-wide set-up of start-up, after
// QApplication exists and before the window is built: the program's names
// (the display name "键韵V3.0" is the caption of every message box), the
// classic style and palette, the font substitutions, and Qt's own strings in
// Chinese whatever the locale (its translations). Tests, benchmarks and probes
// call it too, so they see the program as it runs.
//
// prepareStartup: everything before QApplication is made, in this order.
//
// - Threads get small stacks under an address-space limit (ulimit -v): a
//   few threads with the default stack (8 MiB each, from ulimit -s) use it
//   up; Qt then waits without end for its D-Bus thread that could not start
//   (and the picture decoding falls back to the main thread). With such a
//   limit set, threads get 256 KiB, far more than any of the program's or
//   Qt's threads uses, so that the program still starts.
// - A silent session bus is left out. Qt's accessibility bridge waits
//   without a timeout for a session bus that accepts a connection and never
//   answers, so the window would never appear. If DBUS_SESSION_BUS_ADDRESS
//   names such a bus (SessionBusProbe, about a second), this run goes
//   without it: the variable then names an address that every D-Bus client
//   refuses at once (so no accessibility, and no input method that needs
//   the bus, for this run), and one line on standard error says so. A bus
//   that answers, and no bus at all, change nothing.
// - Likewise a silent accessibility bus, which Qt's bridge also waits for
//   without a timeout: the address it would use (AT_SPI_BUS_ADDRESS, else
//   the root window's AT_SPI_BUS property, else what the launcher on the
//   session bus says) gets the same probe; a bus, or a launcher, silent for
//   a second means a run without accessibility and one line on standard
//   error.
// - Qt's own compose input context, whatever QT_IM_MODULE says. The
//   practice fields take no input method (they answer Qt::ImEnabled with
//   false), and nothing else in the window takes text; but Qt's IBus and
//   Fcitx plug-ins talk to their daemon while the application starts, and
//   wait for a stopped one without end (no window). The compose context
//   needs no service and still composes dead keys.
// - The own font set (as useOwnFonts makes it current), read on a thread of
//   its own while the buses are probed.
//
// useOwnFonts: fontconfig knows only the fonts the program draws with
// (look's OwnFontSet), so start-up does not grow with the fonts installed;
// where one of them is missing, the system's configuration as before.
// Before QApplication is made; tests call it too.
#pragma once

namespace app {

void prepareStartup();
void useOwnFonts();
void configureApplication();

} // namespace app
