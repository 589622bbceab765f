#include "forms/win32/backend.h"

#include <map>

namespace forms {

struct TimerImpl {
    Timer* owner = nullptr;
    UINT_PTR id = 0;
};

namespace {

std::map<UINT_PTR, TimerImpl*>& runningTimers() {
    static std::map<UINT_PTR, TimerImpl*> timers;
    return timers;
}

void stopTimer(TimerImpl& t) {
    if (t.id != 0) {
        KillTimer(nullptr, t.id);
        runningTimers().erase(t.id);
        t.id = 0;
    }
}

// A thread timer: it fires from whichever message loop runs, the modal ones included.
void CALLBACK timerFired(HWND, UINT, UINT_PTR id, DWORD) {
    auto& timers = runningTimers();
    const auto found = timers.find(id);
    if (found == timers.end()) {
        KillTimer(nullptr, id);
        return;
    }
    TimerImpl& t = *found->second;
    stopTimer(t); // single shot
    if (t.owner->onTimeout) {
        t.owner->onTimeout();
    }
}

} // namespace

Timer::Timer() : impl_(std::make_unique<TimerImpl>()) {
    impl_->owner = this;
}

Timer::~Timer() {
    stopTimer(*impl_);
}

// SetTimer counts in UINT milliseconds up to USER_TIMER_MAXIMUM (24.8 days); the owner re-arms
// the timer for longer spans.
void Timer::start(std::chrono::milliseconds delay) {
    stopTimer(*impl_);
    const auto count = delay.count();
    const UINT ms = count < 0                    ? 0
                    : count > USER_TIMER_MAXIMUM ? static_cast<UINT>(USER_TIMER_MAXIMUM)
                                                 : static_cast<UINT>(count);
    impl_->id = SetTimer(nullptr, 0, ms, timerFired);
    if (impl_->id != 0) {
        runningTimers()[impl_->id] = impl_.get();
    }
}

void Timer::stop() {
    stopTimer(*impl_);
}

bool Timer::isActive() const {
    return impl_->id != 0;
}

} // namespace forms
