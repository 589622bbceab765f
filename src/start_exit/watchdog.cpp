#include "start_exit/watchdog.h"

#include "start_exit/leaving.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace winkvor::watchdog {

namespace {

using Clock = std::chrono::steady_clock;

struct Timeout {
    std::chrono::milliseconds span;
    Clock::time_point deadline;
    StateRecord state;
    std::string state_path;
};

// What the watch knows; written by the front end's thread, read by the watchdog's.
struct Watch {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Clock::time_point> start_deadline;
    std::string start_reason;
    std::optional<Timeout> timeout;
};

Watch& watch() {
    static Watch* const instance = new Watch; // outlives main: the thread never ends
    return *instance;
}

void keepWatch() {
    Watch& w = watch();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (w.start_deadline && now >= *w.start_deadline) {
            const std::string reason = w.start_reason;
            lock.unlock();
            giveUpFromElsewhere(reason.c_str(), kEndPatience);
        }
        if (w.timeout && now >= w.timeout->deadline + kTimeoutGrace) {
            const Timeout timeout = *w.timeout;
            lock.unlock();
            endByTimeoutFromElsewhere(timeout.state, timeout.state_path, kEndPatience);
        }
        std::optional<Clock::time_point> next = w.start_deadline;
        if (w.timeout && (!next || w.timeout->deadline + kTimeoutGrace < *next)) {
            next = w.timeout->deadline + kTimeoutGrace;
        }
        if (next) {
            w.changed.wait_until(lock, *next);
        } else {
            w.changed.wait(lock);
        }
    }
}

} // namespace

bool arm(std::chrono::milliseconds start_bound) {
    Watch& w = watch();
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.start_deadline = Clock::now() + start_bound;
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(start_bound).count();
        w.start_reason = "no menu on the screen within " + std::to_string(seconds) + " s";
    }
    return startThread(keepWatch);
}

void menuShown() {
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.start_deadline.reset();
}

void watchTimeout(std::chrono::milliseconds span, const StateRecord& state,
                  const std::string& state_path) {
    Watch& w = watch();
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.timeout = Timeout{span, Clock::now() + span, state, state_path};
    }
    w.changed.notify_one();
}

// A later deadline needs no wake-up: the watchdog looks again when the old one comes.
void inputSeen(const StateRecord& state) {
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.mutex);
    if (w.timeout) {
        w.timeout->deadline = Clock::now() + w.timeout->span;
        w.timeout->state = state;
    }
}

} // namespace winkvor::watchdog
