/*
 * Hands InactivityClock time points it computes itself, so spans from seconds to decades are
 * checked without waiting: restart sets the start, then nextWait and expired are asked about later
 * moments.
 */
#include "engine/inactivity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace winkvor {
namespace {

TEST(Inactivity, WaitsInBoundedStepsUntilTheDeadline) {
    using namespace std::chrono;
    const InactivityClock::Clock::time_point t0{};
    InactivityClock clock(30);
    clock.restart(t0);
    EXPECT_EQ(clock.nextWait(t0), milliseconds(30000));
    EXPECT_FALSE(clock.expired(t0 + seconds(29)));
    EXPECT_TRUE(clock.expired(t0 + seconds(30)));
    // Past the deadline the wait is zero, not minus 1000 ms.
    EXPECT_EQ(clock.nextWait(t0 + seconds(31)), milliseconds(0));
    // Input restarts the count.
    clock.restart(t0 + seconds(20));
    EXPECT_FALSE(clock.expired(t0 + seconds(30)));
    // 20 s + 30 s puts the deadline at 50 s.
    EXPECT_EQ(clock.nextWait(t0 + seconds(30)), milliseconds(20000));
}

TEST(Inactivity, LargestTimeoutNeitherOverflowsNorWaitsTooLong) {
    using namespace std::chrono;
    const auto t0 = InactivityClock::Clock::now();
    InactivityClock clock(INT_MAX);
    clock.restart(t0);
    EXPECT_EQ(clock.nextWait(t0), InactivityClock::kMaxStep);
    // Sixty years are 1,892,160,000 s, still below INT_MAX.
    EXPECT_FALSE(clock.expired(t0 + hours(24 * 365 * 60)));
    EXPECT_TRUE(clock.expired(t0 + seconds(INT_MAX)));
}

} // namespace
} // namespace winkvor
