#pragma once

#include "start_exit/running_clock.h"

#include <chrono>
#include <cstdint>

namespace winkvor {

// Counts down the inactivity time-out. Any input restarts it; the toolkit's timer is re-armed
// in steps of at most one hour, so the whole range up to 2147483647 seconds works. It counts
// running time: a stop by job control (Ctrl+Z, then fg) is no inactivity.
class InactivityClock {
public:
    using Clock = RunningClock;
    static constexpr std::chrono::milliseconds kMaxStep{std::chrono::hours(1)};

    explicit InactivityClock(std::int32_t seconds) : span_(std::chrono::seconds(seconds)) {}
    void restart(Clock::time_point now) { deadline_ = now + span_; }
    bool expired(Clock::time_point now) const { return now >= deadline_; }
    // How long the timer should wait before looking again; never more than kMaxStep.
    std::chrono::milliseconds nextWait(Clock::time_point now) const;

private:
    std::chrono::seconds span_;
    Clock::time_point deadline_{};
};

} // namespace winkvor
