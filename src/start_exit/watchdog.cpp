#include "start_exit/watchdog.h"

#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/running_clock.h"
#include "text/translate.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace winkvor::watchdog {

namespace {

using Clock = RunningClock;
using Steady = std::chrono::steady_clock;

// How long the watch waits for a late note's explanation (the signal of a resumption).
constexpr std::chrono::milliseconds kLateNoteWait{100};

struct Timeout {
    std::chrono::milliseconds span;
    Clock::time_point deadline;
    StateRecord state;
    std::string state_path;
    bool save = true;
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

// Wakes at the next bound, and at least every note interval to keep the running clock; the
// bounds are in running time, so a stop by job control moves them on.
void keepWatch() {
    Watch& w = watch();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (;;) {
        if (!running_clock::noteRunning(Steady::now())) {
            w.changed.wait_for(lock, kLateNoteWait);
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (w.start_deadline && now >= *w.start_deadline) {
            const std::string reason = w.start_reason;
            lock.unlock();
            giveUpFromElsewhere(reason.c_str(), kEndPatience);
        }
        if (w.timeout && now >= w.timeout->deadline + kTimeoutGrace) {
            const Timeout timeout = *w.timeout;
            lock.unlock();
            endByTimeoutFromElsewhere(timeout.state, timeout.state_path, kEndPatience,
                                      timeout.save);
        }
        Clock::duration wait = running_clock::kNoteInterval;
        if (w.start_deadline && *w.start_deadline - now < wait) {
            wait = *w.start_deadline - now;
        }
        if (w.timeout && w.timeout->deadline + kTimeoutGrace - now < wait) {
            wait = w.timeout->deadline + kTimeoutGrace - now;
        }
        w.changed.wait_for(lock, wait);
    }
}

} // namespace

// The clock is kept from here on, before the thread runs: a stop that comes before its first
// look (a start in the background stops at the terminal's first mode change) is measured too.
bool arm(View view, std::chrono::milliseconds start_bound) {
    setView(view);
    running_clock::watchResumes();
    running_clock::noteRunning(Steady::now());
    Watch& w = watch();
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.start_deadline = Clock::now() + start_bound;
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(start_bound).count();
        w.start_reason = trf("es war nach %d s noch nicht auf dem Bildschirm", {seconds});
    }
    if (!startThread(keepWatch)) {
        running_clock::stopNoting();
        return false;
    }
    return true;
}

void menuShown() {
    setMenuShown();
    Watch& w = watch();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.start_deadline.reset();
}

void watchTimeout(std::chrono::milliseconds span, const StateRecord& state,
                  const std::string& state_path, bool save) {
    Watch& w = watch();
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.timeout = Timeout{span, Clock::now() + span, state, state_path, save};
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
