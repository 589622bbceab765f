#pragma once

#include <chrono>
#include <cstdint>

namespace winkvor {

// The steady clock without the time the process spent stopped by job control (Ctrl+Z and fg, a
// start in the background that waits for the terminal, SIGSTOP and SIGCONT): no bound of the
// program counts time in which it could not run. The watchdog's thread keeps it: it notes at
// short intervals that the process runs, and a stop is the time from the last such note to the
// resumption. Without the watchdog it runs as the steady clock does.
struct RunningClock {
    using duration = std::chrono::steady_clock::duration;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<RunningClock>;
    static constexpr bool is_steady = true;

    static time_point now();
};

namespace running_clock {

// How often the watchdog notes that the process runs, at most.
inline constexpr std::chrono::milliseconds kNoteInterval{200};

// The watchdog's note, at most kNoteInterval apart: the process runs at `now` of the steady
// clock. When a resumption came since the last note, the time from that note to this one is
// taken as stopped. A note much later than due with no resumption seen yet returns false
// without taking it: the resumption's signal may still be on its way, and the caller notes
// again 100 ms later; after a second of such notes the time is taken as running (the machine
// was busy).
bool noteRunning(std::chrono::steady_clock::time_point now);

// No more notes come (the watchdog could not start): the clock runs as the steady clock again,
// less the stops measured so far.
void stopNoting();

// A resumption after a stop; async-signal-safe (the platform calls it from its SIGCONT handler).
void noteResumed();

// Runs `hook` at every resumption, after noteResumed has counted it, from the signal handler:
// async-signal-safe calls only. For a front end that must set up its screen again after a stop
// (the terminal's modes); a second handler of its own for the signal would replace this one.
// Null removes it.
using ResumeHook = void (*)();
void setResumeHook(ResumeHook hook);

// The platform's part: makes noteResumed run on every resumption. Called once when the watchdog
// starts; false where the platform has no job control.
bool watchResumes();

// Resumptions seen so far.
std::uint64_t resumptions();

} // namespace running_clock

} // namespace winkvor
