#include "start_exit/leaving.h"
#include "start_exit/watchdog.h"

#include "state_print.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace winkvor {
namespace {

using namespace std::chrono_literals;
using test::readBytes;
using test::statusSeenByCaller;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

const Bytes kOldFile{15, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};

// The front end's thread hanging: a paint that waits for ever, a display that never answers.
[[noreturn]] void hang() {
    for (;;) {
        std::this_thread::sleep_for(1h);
    }
}

// The front end's thread lives on for a while and then ends by itself with 7.
[[noreturn]] void liveOnThenEnd(std::chrono::milliseconds span) {
    std::this_thread::sleep_for(span);
    std::_Exit(7);
}

const StateRecord kLoaded{15, 3, 0, {0, 0, 0}};
const StateRecord kChanged{15, 4, 1, {0, 0, 0}};

// Button 27 chosen, and the window's thread hangs after the save, before the process ends.
void chooseAndHang(const std::string& path) {
    setProcessEnder([](int) { hang(); });
    const StartupResult startup;
    StateRecord state = kLoaded;
    Leaving{startup, state, path}.choose(*Choice::of(startup, 2, 7));
}

struct StartBoundCase {
    const char* name;
    View view;
    const char* line;
};

class WatchdogStartBound : public ::testing::TestWithParam<StartBoundCase> {};

// The line says, in German, what did not happen, and names the view it did not happen in.
TEST_P(WatchdogStartBound, StartThatNeverShowsTheMenuEndsWith255AndOneLine) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    EXPECT_EXIT(
        {
            watchdog::arm(GetParam().view, 100ms);
            hang();
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), GetParam().line);
    EXPECT_EQ(readBytes(path), kOldFile);
}

INSTANTIATE_TEST_SUITE_P(
    Views, WatchdogStartBound,
    ::testing::Values(StartBoundCase{"Window", View::Window,
                                     "^WinKvor: Das Fenster kann nicht angezeigt werden: es war "
                                     "nach 1 s noch nicht auf dem Bildschirm\r?\n$"},
                      StartBoundCase{"Terminal", View::Terminal,
                                     // "ü" in UTF-8, or in the console's code page on Windows.
                                     "^WinKvor: Das Men.+ kann im Terminal nicht angezeigt "
                                     "werden: es war nach 1 s noch nicht auf dem "
                                     "Bildschirm\r?\n$"}),
    ::winkvor::test::CaseName());

TEST(Watchdog, ShownMenuLiftsTheStartBound) {
    EXPECT_EXIT(
        {
            watchdog::arm(View::Window, 100ms);
            watchdog::menuShown();
            liveOnThenEnd(600ms);
        },
        ::testing::ExitedWithCode(7), "");
}

// The record as the front end last reported it is saved with 1001, as its own time-out does.
TEST(Watchdog, TimeoutHoldsWhileTheFrontEndHangs) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    EXPECT_EXIT(
        {
            watchdog::arm(View::Window);
            watchdog::menuShown();
            watchdog::watchTimeout(200ms, kLoaded, path);
            watchdog::inputSeen(kChanged); // a style and on-top change
            hang();
        },
        ::testing::ExitedWithCode(statusSeenByCaller(kExitTimeout)), "");
    EXPECT_EQ(readBytes(path), (Bytes{0xE9, 0x03, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
}

// The error screen's time-out, for a view that hangs: 1001, and winkvor.dat as it was.
TEST(Watchdog, ErrorScreenTimeoutSavesNothing) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    EXPECT_EXIT(
        {
            watchdog::arm(View::Terminal);
            watchdog::menuShown();
            watchdog::watchTimeout(200ms, kLoaded, path, false);
            hang();
        },
        ::testing::ExitedWithCode(statusSeenByCaller(kExitTimeout)), "");
    EXPECT_EQ(readBytes(path), kOldFile);
}

TEST(Watchdog, InputMovesTheTimeout) {
    EXPECT_EXIT(
        {
            watchdog::arm(View::Window);
            watchdog::menuShown();
            const StateRecord state{};
            watchdog::watchTimeout(1s, state, "unused.dat");
            for (int i = 0; i < 25; ++i) { // 2.5 s of input, 0.1 s apart
                std::this_thread::sleep_for(100ms);
                watchdog::inputSeen(state);
            }
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

// A choice whose end hangs after its save: the watchdog's time-out does not save 1001 over
// it, but completes the choice with its number.
TEST(Watchdog, ChoiceUnderWayIsCompletedWithItsNumber) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    EXPECT_EXIT(
        {
            watchdog::arm(View::Window);
            watchdog::menuShown();
            watchdog::watchTimeout(100ms, kLoaded, path);
            chooseAndHang(path);
        },
        ::testing::ExitedWithCode(27), "");
    EXPECT_EQ(readBytes(path), (Bytes{27, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));
}

// Main returning after the close: the watchdog's time-out no longer saves or ends.
TEST(Watchdog, NothingAfterTheFinalReturn) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    EXPECT_EXIT(
        {
            watchdog::arm(View::Window);
            watchdog::menuShown();
            watchdog::watchTimeout(100ms, StateRecord{}, path);
            finalReturn();
            liveOnThenEnd(1500ms);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(readBytes(path), kOldFile);
}

} // namespace
} // namespace winkvor
