// flushDisplay(): sends the requests the window system connection holds
// (a window's map, say) to the display server now, instead of when the
// event loop next flushes them. On X only; elsewhere (Wayland, offscreen)
// it does nothing.
#pragma once

namespace desktop {

void flushDisplay();

} // namespace desktop
