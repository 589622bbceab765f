#include "engine/inactivity.h"

#include <algorithm>

namespace winkvor {

std::chrono::milliseconds InactivityClock::nextWait(Clock::time_point now) const {
    if (expired(now)) {
        return std::chrono::milliseconds(0);
    }
    // Round up so that the timer never fires just before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now);
    return std::min(left, kMaxStep);
}

} // namespace winkvor
