// LeftBehindThread: runs a call that may block without a bound (libxcb's
// connect, libdbus's) on a detached thread of its own, so that the caller
// can stop waiting for it at a deadline and leave it behind. The thread has
// a small stack (256 KiB): under an address-space limit the default 8 MiB
// may not be had. The call owns what it captures; share what the caller
// also reads (a promise's state, say) through a shared_ptr.
//
// Limits: where no thread can be made, the call runs on the caller's
// thread before runLeftBehind returns, without the caller's bound.
#pragma once

#include <functional>

namespace desktop {

void runLeftBehind(std::function<void()> call);

} // namespace desktop
