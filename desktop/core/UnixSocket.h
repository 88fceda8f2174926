// UnixSocket: a stream socket connected to a unix socket, for the probes
// that talk to a desktop service themselves (the X server's socket, a
// Wayland compositor's). Close-on-exec; the connect of a unix socket does
// not wait for the other side to accept.
#pragma once

#include <string>

namespace desktop {

// A socket connected to the unix socket at `path` (in the abstract
// namespace with `abstract`), or -1 where nobody listens there.
int connectUnix(const std::string& path, bool abstract);

} // namespace desktop
