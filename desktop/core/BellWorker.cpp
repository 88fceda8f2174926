#include "desktop/core/BellWorker.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include <pthread.h>

namespace desktop {

namespace {

// How long the destructor waits for a request that is still out before it
// leaves the worker behind.
constexpr std::chrono::milliseconds kExitGrace{200};

} // namespace

struct BellWorker::State {
    State(Request r, Done d) : request(std::move(r)), done(std::move(d)) {}

    std::mutex mutex;
    std::condition_variable changed;
    Request request; // used and destroyed on the worker thread only
    Done done;       // cleared by the destructor, so a late worker stays quiet
    bool wanted = false;
    bool stopping = false;
    Outcome outcome = Outcome::Idle;
};

BellWorker::BellWorker(Request request, Done done)
    : state_(std::make_shared<State>(std::move(request), std::move(done))) {}

BellWorker::~BellWorker() {
    if (!thread_.joinable()) {
        return;
    }
    bool idle = false;
    {
        std::unique_lock lock(state_->mutex);
        state_->done = nullptr;
        state_->stopping = true;
        state_->changed.notify_all();
        idle = state_->changed.wait_for(lock, kExitGrace, [this] { return state_->outcome != Outcome::Playing; });
    }
    if (idle) {
        thread_.join();
    } else {
        // Stuck in the sound server: joining would hang the exit.
        thread_.detach();
    }
}

bool BellWorker::request() {
    std::lock_guard lock(state_->mutex);
    if (state_->outcome == Outcome::Playing) {
        return false;
    }
    if (!thread_.joinable()) {
        // The thread keeps its own reference to the state, so that it can
        // outlive this object.
        thread_ = std::thread(&BellWorker::run, state_);
    }
    state_->outcome = Outcome::Playing;
    state_->wanted = true;
    state_->changed.notify_all();
    return true;
}

BellWorker::Outcome BellWorker::poll() {
    std::lock_guard lock(state_->mutex);
    return take(*state_);
}

BellWorker::Outcome BellWorker::waitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_until(lock, deadline, [this] { return state_->outcome != Outcome::Playing; });
    return take(*state_);
}

BellWorker::Outcome BellWorker::take(State& state) {
    const Outcome outcome = state.outcome;
    if (outcome == Outcome::Started || outcome == Outcome::Failed) {
        state.outcome = Outcome::Idle;
    }
    return outcome;
}

void BellWorker::run(const std::shared_ptr<State>& state) {
    pthread_setname_np(pthread_self(), "bell");
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&state] { return state->wanted || state->stopping; });
        if (!state->wanted) {
            break;
        }
        state->wanted = false;
        lock.unlock();
        const bool started = state->request();
        lock.lock();
        state->outcome = started ? Outcome::Started : Outcome::Failed;
        state->changed.notify_all();
        if (state->done) {
            state->done();
        }
    }
    // The request function (and the sound context it holds) goes with the
    // thread that used it.
    Request request = std::move(state->request);
    lock.unlock();
}

} // namespace desktop
