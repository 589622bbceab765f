#include "start_exit/process_guard.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace winkvor {
namespace {

// A crash ends with 255 at once: no error dialog waits for somebody to click it, and the
// exception code (0xC0000005 and the like) never reaches the calling batch file.
TEST(WindowsProcessGuard, UnhandledExceptionEndsWithTheNoChoiceCode) {
    EXPECT_EXIT(
        {
            installProcessGuard();
            RaiseException(0xE0000001u, EXCEPTION_NONCONTINUABLE, 0, nullptr);
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), "");
}

TEST(WindowsProcessGuard, AccessViolationEndsWithTheNoChoiceCode) {
    EXPECT_EXIT(
        {
            installProcessGuard();
            volatile int* nowhere = nullptr;
            *nowhere = 1;
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), "");
}

} // namespace
} // namespace winkvor
