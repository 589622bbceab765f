#include "start_exit/running_clock.h"

#include <atomic>
#include <mutex>

namespace winkvor {

namespace {

using Steady = std::chrono::steady_clock;

// How much of the time between two notes counts as running when a stop came between them, or
// while the next note is overdue: the clock stands still past it until the watchdog has looked.
constexpr Steady::duration kRunningPart = std::chrono::milliseconds(300);

// How often a late note is refused, the watchdog looking again 100 ms later each time, before
// the time is taken as running: the signal of a resumption runs on another thread, which a busy
// machine may take a while to schedule.
constexpr int kLateNotesRefused = 10;

std::atomic<std::uint64_t> resumed{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
std::atomic<running_clock::ResumeHook> resume_hook{nullptr};
static_assert(std::atomic<running_clock::ResumeHook>::is_always_lock_free);

struct Account {
    std::mutex mutex;
    bool noted = false;           // the watchdog notes
    Steady::time_point last_note; // when it last saw the process run
    std::uint64_t measured = 0;   // the resumptions whose stops are in `stopped`
    Steady::duration stopped{0};
    int refused_late = 0; // late notes not taken since the last one taken
};

Account& account() {
    static Account* const instance = new Account; // used by the watchdog until the process ends
    return *instance;
}

} // namespace

RunningClock::time_point RunningClock::now() {
    const Steady::time_point steady = Steady::now();
    Account& a = account();
    const std::lock_guard<std::mutex> lock(a.mutex);
    if (!a.noted) {
        return time_point(steady.time_since_epoch() - a.stopped);
    }
    Steady::duration since = steady - a.last_note;
    if (since > kRunningPart) {
        since = kRunningPart;
    }
    return time_point((a.last_note + since).time_since_epoch() - a.stopped);
}

namespace running_clock {

bool noteRunning(Steady::time_point now) {
    Account& a = account();
    const std::lock_guard<std::mutex> lock(a.mutex);
    if (!a.noted) {
        a.noted = true;
        a.last_note = now;
        return true;
    }
    const Steady::duration gap = now - a.last_note;
    const std::uint64_t seen = resumed.load();
    if (seen != a.measured) {
        a.stopped += gap > kRunningPart ? gap - kRunningPart : Steady::duration::zero();
        a.measured = seen;
    } else if (gap > kRunningPart && a.refused_late < kLateNotesRefused) {
        ++a.refused_late;
        return false;
    }
    a.refused_late = 0;
    a.last_note = now;
    return true;
}

void stopNoting() {
    Account& a = account();
    const std::lock_guard<std::mutex> lock(a.mutex);
    a.noted = false;
}

void noteResumed() {
    resumed.fetch_add(1);
    if (const ResumeHook hook = resume_hook.load()) {
        hook();
    }
}

void setResumeHook(ResumeHook hook) {
    resume_hook.store(hook);
}

std::uint64_t resumptions() {
    return resumed.load();
}

} // namespace running_clock

} // namespace winkvor
