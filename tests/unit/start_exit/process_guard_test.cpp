/*
 * Checks that an end nobody chose reaches the caller as kExitCouldNotRun, while a real choice and
 * an end after disarming keep their own codes. Each case installs the guard and then ends in a
 * child process, so the test run itself survives.
 */
#include "start_exit/leaving.h"
#include "start_exit/process_guard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

namespace winkvor {
namespace {

struct GuardCase {
    const char* name;
    std::function<void()> end;
    int status; // what the calling script sees
};

// The guard goes in first, and inside the child, so the parent's handlers stay as they were. If
// the end returned, EXPECT_EXIT would fail.
void guarded(const std::function<void()>& end) {
    installProcessGuard();
    end();
}

class ProcessGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(ProcessGuard, NoAccidentalEndLooksLikeAChoice) {
    EXPECT_EXIT(guarded(GetParam().end), ::testing::ExitedWithCode(GetParam().status), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ProcessGuard,
    ::testing::Values(GuardCase{"LibraryCallsExit", [] { std::exit(1); }, kExitCouldNotRun},
                      GuardCase{"LibraryCallsExitZero", [] { std::exit(0); }, kExitCouldNotRun},
                      GuardCase{"Segfault", [] { std::raise(SIGSEGV); }, kExitCouldNotRun},
                      GuardCase{"Abort", [] { std::abort(); }, kExitCouldNotRun},
                      GuardCase{"Terminated", [] { std::raise(SIGTERM); }, kExitCouldNotRun},
                      GuardCase{"ChoiceKeepsItsNumber",
                                [] {
                                    setProcessEnder(nullptr);
                                    // 139 is also what a shell reports for a segfault (128 + 11),
                                    // so the guard must let a chosen 139 through.
                                    endProcess(139);
                                },
                                139},
                      GuardCase{"NormalEndAfterDisarming",
                                [] {
                                    // Without this call the same exit(0) would be turned into
                                    // kExitCouldNotRun, as the LibraryCallsExitZero row shows.
                                    disarmProcessGuard();
                                    std::exit(0);
                                },
                                0}),
    [](const auto& p) { return std::string(p.param.name); });

// Where memory is short a thread of the toolkit's may meet std::bad_alloc: 255 and the
// program's one line, not the C++ library's abort message.
TEST(ProcessGuardUncaught, OutOfMemoryEndsWithOneLine) {
    // An exception that leaves a thread's function goes straight to std::terminate; no catch
    // around join could stop it.
    EXPECT_EXIT(guarded([] { std::thread([] { throw std::bad_alloc(); }).join(); }),
                ::testing::ExitedWithCode(kExitCouldNotRun),
                "^WinKvor: Das Fenster kann nicht angezeigt werden: zu wenig Speicher\r?\n$");
}

} // namespace
} // namespace winkvor
