// BellWorker: makes a blocking sound request on a thread of its own, so that
// a sound server that does not answer never holds up the window.
//
// At most one request is outstanding: request() refuses while the last one
// has not returned. The outcome is read with poll() or waitUntil(); `done`
// runs on the worker thread after each request returns and may only hand the
// news on (post an event), never touch the caller's state.
//
// The request function and whatever it captures live on the worker thread:
// they are made, used and destroyed there. The destructor joins an idle
// worker. A worker still stuck in a request after a short grace is left
// behind (detached) so that the program can end; its state stays alive with
// it and it ends by itself if the request ever returns.
//
// Plain C++: no Qt, so it can be tested without a window.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace desktop {

class BellWorker {
public:
    // Runs on the worker thread; true when the sound has started.
    using Request = std::function<bool()>;
    // Runs on the worker thread after each request has returned.
    using Done = std::function<void()>;

    enum class Outcome {
        Idle,    // no request made since the last outcome was read
        Playing, // the request has not returned yet
        Started, // the request returned: the sound started
        Failed,  // the request returned: no sound
    };

    BellWorker(Request request, Done done);
    ~BellWorker();
    BellWorker(const BellWorker&) = delete;
    BellWorker& operator=(const BellWorker&) = delete;

    // Hands a request to the worker (starting its thread the first time).
    // False, and nothing happens, while the previous one is outstanding.
    bool request();
    // The outcome of the last request. Reading Started or Failed makes the
    // worker Idle again.
    Outcome poll();
    // As poll(), waiting until the request returns or `deadline` passes.
    Outcome waitUntil(std::chrono::steady_clock::time_point deadline);

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);
    static Outcome take(State& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace desktop
