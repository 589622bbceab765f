#include "start_exit/exit_codes.h"
#include "start_exit/watchdog.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace winkvor {
namespace {

using namespace std::chrono_literals;
using test::PrintTo;

// Stops this process for `stopped`, as Ctrl+Z and fg or a start in the background do, and
// returns once it runs again: at once (the process stops itself) or after a moment.
void stopFor(std::chrono::milliseconds stopped, bool at_once) {
    const pid_t self = ::getpid();
    const pid_t helper = ::fork();
    if (helper == 0) {
        if (!at_once) {
            std::this_thread::sleep_for(50ms);
            ::kill(self, SIGSTOP);
        }
        std::this_thread::sleep_for(stopped);
        ::kill(self, SIGCONT);
        std::_Exit(0);
    }
    if (at_once) {
        ::raise(SIGSTOP);
    }
    int status = 0;
    while (::waitpid(helper, &status, 0) < 0) {
    }
}

struct StopCase {
    const char* name;
    void (*bound)(); // sets the bound that runs while the process is stopped
    bool at_once;    // the stop comes right after the bound is set
};

class WatchdogStopped : public ::testing::TestWithParam<StopCase> {};

// A bound of 1 s and a stop of 2.5 s: the stop does not count, so the front end still ends by
// itself (with 7) shortly after it runs again.
TEST_P(WatchdogStopped, TimeStoppedByJobControlDoesNotCount) {
    EXPECT_EXIT(
        {
            GetParam().bound();
            stopFor(2500ms, GetParam().at_once);
            std::this_thread::sleep_for(200ms);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, WatchdogStopped,
    ::testing::Values(
        StopCase{"StartBound", [] { watchdog::arm(View::Terminal, 1s); }, false},
        // A start in the background stops at once, before the watchdog's thread has looked.
        StopCase{"StartBoundStoppedAtOnce", [] { watchdog::arm(View::Terminal, 1s); }, true},
        StopCase{"Timeout",
                 [] {
                     watchdog::arm(View::Terminal);
                     watchdog::menuShown();
                     watchdog::watchTimeout(1s, StateRecord{}, "unused.dat");
                 },
                 false}),
    ::winkvor::test::CaseName());

// The bound still holds for the time the process runs: stopped and resumed, it ends on time.
TEST(WatchdogStopped, RunningTimeStillCounts) {
    EXPECT_EXIT(
        {
            watchdog::arm(View::Terminal, 1s);
            stopFor(1500ms, false);
            std::this_thread::sleep_for(3s);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), "noch nicht auf dem Bildschirm");
}

} // namespace
} // namespace winkvor
