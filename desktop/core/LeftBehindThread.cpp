/*
 * Moves the call to the heap and hands it to a detached thread, which deletes it after running it;
 * nothing joins the thread or carries a result back.
 */
#include "desktop/core/LeftBehindThread.h"

#include <memory>
#include <pthread.h>

namespace desktop {

namespace {

constexpr std::size_t kSmallStack = 256 * 1024;

void* runCall(void* owned) {
    const std::unique_ptr<std::function<void()>> call(static_cast<std::function<void()>*>(owned));
    (*call)();
    return nullptr;
}

} // namespace

void runLeftBehind(std::function<void()> call) {
    auto owned = std::make_unique<std::function<void()>>(std::move(call));
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, kSmallStack);
    pthread_attr_setdetachstate(&small, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    // Ownership passes only on success: the other branch still needs the pointer, and keeping it
    // here would delete the call under the running thread.
    if (pthread_create(&thread, &small, runCall, owned.get()) == 0) {
        owned.release(); // the thread's now
    } else {
        (*owned)(); // no thread to be had: here
    }
    pthread_attr_destroy(&small);
}

} // namespace desktop
