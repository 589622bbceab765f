#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/process_guard.h"
#include "start_exit/state_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif

namespace winkvor {
namespace {

using test::PrintTo;
using test::readBytes;
using test::TempDir;

struct SignalCase {
    const char* name;
    int signal;
};

class GuardedSignal : public ::testing::TestWithParam<SignalCase> {};

// Every signal that would end the process arrives at the caller as 255, not as 128 + its
// number, which a script would take for a button (SIGINT as 130, SIGPIPE as 141).
TEST_P(GuardedSignal, EndsWithTheNoChoiceCode) {
    EXPECT_EXIT(
        {
            installProcessGuard();
            ::kill(::getpid(), GetParam().signal);
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), "");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, GuardedSignal,
    ::testing::Values(SignalCase{"Hangup", SIGHUP}, SignalCase{"Interrupt", SIGINT},
                      SignalCase{"Quit", SIGQUIT}, SignalCase{"Trap", SIGTRAP},
                      SignalCase{"BusError", SIGBUS}, SignalCase{"User1", SIGUSR1},
                      SignalCase{"User2", SIGUSR2}, SignalCase{"BrokenPipe", SIGPIPE},
                      SignalCase{"Alarm", SIGALRM}, SignalCase{"CpuLimit", SIGXCPU},
                      SignalCase{"VirtualTimer", SIGVTALRM}, SignalCase{"Profiling", SIGPROF},
                      SignalCase{"BadSystemCall", SIGSYS}, SignalCase{"Realtime", SIGRTMIN + 2}),
    ::winkvor::test::CaseName());

// A parent may hand signal 32 down ignored (GNU make does, and so every test run from a
// package build), and the C library refuses to change it; the kernel call gives it back its
// default action, as a process started from a shell has it.
void defaultActionForSignal32() {
#ifdef __linux__
    const unsigned long action[8] = {}; // SIG_DFL, no flags, an empty mask, whatever the layout
    ::syscall(SYS_rt_sigaction, 32, action, nullptr, _NSIG / 8);
#endif
}

// The documented exception: the C library keeps signal 32 for its threads and refuses a
// handler, so it ends the process as the signal (a shell reports 160).
TEST(GuardedSignal, LibraryOwnSignal32CannotBeCaught) {
    ASSERT_LT(32, NSIG);
    EXPECT_EXIT(
        {
            defaultActionForSignal32();
            installProcessGuard();
            ::kill(::getpid(), 32);
            std::_Exit(1);
        },
        ::testing::KilledBySignal(32), "");
}

struct CrashCase {
    const char* name;
    View view;
    bool shown; // the menu has been on the screen
    void (*crash)();
    const char* line;
};

class GuardedCrash : public ::testing::TestWithParam<CrashCase> {};

// Recursion far deeper than any stack: it ends by overflowing the stack.
volatile int far_too_deep = 1 << 30;

int deeper(int depth) {
    if (depth > far_too_deep) {
        return 0;
    }
    volatile char room[4096];
    room[0] = static_cast<char>(depth);
    return deeper(depth + 1) + room[0];
}

// A crash leaves one line that says what happened, in the words of the view the program was
// starting in, or, once the menu was shown, as the end of the program.
TEST_P(GuardedCrash, EndsWith255AndOneLine) {
    const CrashCase& row = GetParam();
    EXPECT_EXIT(
        {
            installProcessGuard();
            setView(row.view);
            if (row.shown) {
                setMenuShown();
            }
            row.crash();
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(kExitCouldNotRun), row.line);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, GuardedCrash,
    ::testing::Values(
        CrashCase{"SegfaultStartingTheWindow", View::Window, false,
                  [] {
                      // A page without access: a real fault, which no sanitizer reports first
                      // as a null pointer would be.
                      void* page =
                          ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                      *static_cast<volatile int*>(page) = 1;
                  },
                  "^WinKvor: Das Fenster kann nicht angezeigt werden: Absturz durch einen "
                  "Speicherzugriffsfehler \\(SIGSEGV\\)\n$"},
        CrashCase{"StackOverflowStartingTheTerminal", View::Terminal, false,
                  [] { std::_Exit(deeper(0)); },
                  "^WinKvor: Das Menü kann im Terminal nicht angezeigt werden: Absturz durch "
                  "einen Speicherzugriffsfehler \\(SIGSEGV\\)\n$"},
        CrashCase{"AbortAfterTheMenuWasShown", View::Window, true, [] { std::abort(); },
                  "^WinKvor: Das Programm bricht ab: Absturz durch einen Programmabbruch "
                  "\\(SIGABRT\\)\n$"},
        CrashCase{"TerminatedWithoutALine", View::Window, false,
                  [] { ::kill(::getpid(), SIGTERM); }, "^$"}),
    ::winkvor::test::CaseName());

const std::vector<std::uint8_t> kOldRecord{15, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};

// Under a file-size limit the save fails instead of killing the process with SIGXFSZ (exit
// 153, a button number): the choice keeps its number and the old record stays.
void chooseUnderFileSizeLimit(const std::string& path) {
    installProcessGuard();
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0) {
        std::_Exit(99);
    }
    StartupResult startup;
    StateRecord state{15, 3, 1, {0, 0, 0}};
    setProcessEnder(nullptr);
    Leaving{startup, state, path}.choose(*Choice::of(startup, 2, 7));
    std::_Exit(98);
}

TEST(FileSizeLimit, ChoiceKeepsItsNumberAndTheOldRecord) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldRecord);
    EXPECT_EXIT(chooseUnderFileSizeLimit(path), ::testing::ExitedWithCode(27), "");
    EXPECT_EQ(readBytes(path), kOldRecord);
}

TEST(FileSizeLimit, FileThatCouldNotBeFilledIsRemoved) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path(kStateFileName);
    EXPECT_EXIT(chooseUnderFileSizeLimit(path), ::testing::ExitedWithCode(27), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// SIGTERM while a choice ends, its number already saved: the process ends with the number, not
// with 255, which would tell the script that nothing was chosen while winkvor.dat says otherwise.
// The signal comes when the choice has written its record and is on its way to the end; a thread
// beside it (as the toolkit has its own) is there to take it.
void chooseThenGetSignal(const std::string& path) {
    installProcessGuard();
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }).detach();
    setProcessEnder([](int) {
        ::kill(::getpid(), SIGTERM);
        for (;;) {
            ::pause();
        }
    });
    StartupResult startup;
    StateRecord state{15, 3, 1, {0, 0, 0}};
    Leaving{startup, state, path}.choose(*Choice::of(startup, 2, 7));
    std::_Exit(98);
}

// SIGTERM after a close saved its record (last number 0), while the view is closing: 0, as the
// close ends.
void closeThenGetSignal(const std::string& path) {
    installProcessGuard();
    StartupResult startup;
    StateRecord state{15, 3, 1, {0, 0, 0}};
    Leaving{startup, state, path}.closeQuery();
    ::kill(::getpid(), SIGTERM);
    std::_Exit(98);
}

struct RequestCase {
    const char* name;
    void (*run)(const std::string& path);
    int status;
    std::uint8_t last_number; // in the file afterwards
};

class RequestAfterASavedEnd : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestAfterASavedEnd, EndsWithTheSavedEndsCode) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldRecord);
    EXPECT_EXIT(GetParam().run(path), ::testing::ExitedWithCode(GetParam().status), "");
    EXPECT_EQ(readBytes(path),
              (std::vector<std::uint8_t>{GetParam().last_number, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Ends, RequestAfterASavedEnd,
                         ::testing::Values(RequestCase{"Choice", chooseThenGetSignal, 27, 27},
                                           RequestCase{"Close", closeThenGetSignal, 0, 0}),
                         ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
