/*
 * Backs the one-shot Timer with a QTimer: start hands the delay to it in int milliseconds, and its
 * timeout calls onTimeout if one is set.
 */
#include "forms/qt/backend.h"

#include <QTimer>

#include <climits>

namespace forms {

struct TimerImpl {
    QTimer timer;
};

Timer::Timer() : impl_(std::make_unique<TimerImpl>()) {
    impl_->timer.setSingleShot(true);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (onTimeout) {
            onTimeout();
        }
    });
}

Timer::~Timer() = default;

int clampedTimerMilliseconds(std::chrono::milliseconds delay) {
    const auto count = delay.count();
    // -5 ms becomes 0 and 3,000,000,000 ms becomes INT_MAX, not a wrapped number.
    return count < 0 ? 0 : count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

void Timer::start(std::chrono::milliseconds delay) {
    impl_->timer.start(clampedTimerMilliseconds(delay));
}

void Timer::stop() {
    impl_->timer.stop();
}

bool Timer::isActive() const {
    return impl_->timer.isActive();
}

} // namespace forms
