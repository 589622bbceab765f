/*
 * Checks the ways the program ends, by a chosen button, a close query or an expired timeout: what
 * lands in the state file and which exit code is handed on. The fixture swaps the process ender
 * for a recorder, so the calls return and the test can compare the record and the file's bytes;
 * teardown puts the real ender back. With an error code set, there is no choice to make, and close
 * and timeout leave the file alone. The later tests let the real ender run in a child process,
 * since an actual exit can only be observed from outside.
 */
#include "start_exit/leaving.h"

#include "state_print.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

using test::PrintTo;
using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Records the codes the program tried to end with; returning lets the test look afterwards.
std::vector<int> ended_with;
// Has the plain signature the ender needs and so no place of its own for results, hence the vector
// outside it.
void recordEnd(int exit_code) {
    ended_with.push_back(exit_code);
}

// Twelve bytes: the last number and the style index as four little-endian bytes each, one flag
// byte, then three bytes that are carried along. Here that is 15, 3, 0 and 7, 8, 9, unlike any
// record the tests save, so an untouched file can be told from a rewritten one.
const Bytes kOldFile{15, 0, 0, 0, 3, 0, 0, 0, 0, 7, 8, 9};

class LeavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.ok());
        // The vector is global and would still hold the codes of the test before.
        ended_with.clear();
        setProcessEnder(recordEnd);
        dir.write(kStateFileName, kOldFile);
    }
    // A null ender stands for the real one. Without this, later tests in the same process would go
    // on recording instead of ending.
    void TearDown() override { setProcessEnder(nullptr); }

    // Takes the state by reference so that the test sees the changes in its own record after the
    // call.
    Leaving leaving(const StartupResult& startup, StateRecord& state) {
        return Leaving{startup, state, dir.path(kStateFileName)};
    }
    Bytes stateFile() const { return readBytes(dir.path(kStateFileName)); }

    TempDir dir;
};

struct ChooseCase {
    const char* name;
    int page_index;
    int position;
    int exit_code;
};

// The fixture is not a parameterised one, so the parameter comes in through the second base.
class Choose : public LeavingTest, public ::testing::WithParamInterface<ChooseCase> {};

// The number is page index * 10 + position, pages counted from 0 and positions from 1: page 2,
// position 7 gives 27, and page 19, position 10 gives 200, the highest.
TEST_P(Choose, SavesTheNumberAndEndsWithIt) {
    const StartupResult startup;
    StateRecord state{15, 2, 1, {7, 8, 9}};

    // The result is dereferenced unchecked, so the rows here must be valid choices; invalid ones
    // belong in the ChooseIgnored table.
    leaving(startup, state)
        .choose(*Choice::of(startup, GetParam().page_index, GetParam().position));

    const int n = GetParam().exit_code;
    EXPECT_EQ(ended_with, std::vector<int>{n});
    // Only the last number changes; style index, flag and the three trailing bytes must survive
    // the save.
    EXPECT_EQ(state, (StateRecord{n, 2, 1, {7, 8, 9}}));
    EXPECT_EQ(stateFile(), (Bytes{static_cast<std::uint8_t>(n), 0, 0, 0, 2, 0, 0, 0, 1, 7, 8, 9}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Choose,
                         ::testing::Values(ChooseCase{"Page2Button7", 2, 7, 27},
                                           ChooseCase{"FirstButton", 0, 1, 1},
                                           ChooseCase{"TenthOfFirstPage", 0, 10, 10},
                                           ChooseCase{"LastButton", 19, 10, 200}),
                         ::winkvor::test::CaseName());

struct IgnoredCase {
    const char* name;
    std::int32_t error_code;
    int page_index;
    int position;
};

class ChooseIgnored : public ::testing::TestWithParam<IgnoredCase> {};

// Nothing to save and no number to end with: in error mode and off the window's buttons there
// is no choice at all.
TEST_P(ChooseIgnored, IsNoChoice) {
    StartupResult startup;
    startup.error_code = GetParam().error_code;
    EXPECT_EQ(Choice::of(startup, GetParam().page_index, GetParam().position), std::nullopt);
}

// The first two rows name buttons that exist, so the error code alone rules them out. The others
// have code 0 and lie just outside pages 0 to 19 or positions 1 to 10.
INSTANTIATE_TEST_SUITE_P(Calls, ChooseIgnored,
                         ::testing::Values(IgnoredCase{"NoParameter", 1, 0, 1},
                                           IgnoredCase{"BadMenuFile", 2, 2, 7},
                                           IgnoredCase{"PageBelowFirst", 0, -1, 5},
                                           IgnoredCase{"PageBeyondLast", 0, 20, 1},
                                           IgnoredCase{"PositionZero", 0, 0, 0},
                                           IgnoredCase{"PositionEleven", 0, 0, 11}),
                         ::winkvor::test::CaseName());

TEST_F(LeavingTest, ChoiceEndsWithItsNumberWhenTheFileCannotBeWritten) {
    const StartupResult startup;
    StateRecord state{15, 2, 1, {0, 0, 0}};
    // The path is the temp directory itself, which cannot be written as a file, so the save is
    // bound to fail.
    Leaving{startup, state, dir.root().string()}.choose(*Choice::of(startup, 2, 7));
    EXPECT_EQ(ended_with, std::vector<int>{27});
}

// A close query only records that nothing was chosen: 27 becomes 0, style index 4 stays, and the
// ender is not called.
TEST_F(LeavingTest, CloseQuerySavesZeroAndDoesNotEnd) {
    const StartupResult startup;
    StateRecord state{27, 4, 0, {0, 0, 0}};
    leaving(startup, state).closeQuery();
    EXPECT_TRUE(ended_with.empty());
    EXPECT_EQ(stateFile(), (Bytes{0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LeavingTest, CloseQueryInErrorModeWritesNothing) {
    for (const std::int32_t error_code : {1, 2}) {
        StartupResult startup;
        startup.error_code = error_code;
        StateRecord state{}; // the all-zero record of error mode
        leaving(startup, state).closeQuery();
        EXPECT_TRUE(ended_with.empty());
        // Had the zero record been saved, the file would now be all zeros instead of the old
        // bytes.
        EXPECT_EQ(stateFile(), kOldFile) << "error code " << error_code;
    }
}

TEST_F(LeavingTest, TimeoutSavesAndEndsWith1001) {
    const StartupResult startup;
    StateRecord state{27, 1, 1, {0, 0, 0}};
    leaving(startup, state).timeoutExpired();
    EXPECT_EQ(ended_with, std::vector<int>{1001});
    // 1001 is 0x03E9, so the number fills two bytes, the low one first: E9 03.
    EXPECT_EQ(stateFile(), (Bytes{0xE9, 0x03, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(LeavingTest, TimeoutInErrorModeIsIgnored) {
    StartupResult startup;
    startup.error_code = 2;
    StateRecord state{};
    leaving(startup, state).timeoutExpired();
    EXPECT_TRUE(ended_with.empty());
    EXPECT_EQ(stateFile(), kOldFile);
}

// The real ender, in a child process: the exit status and the flushed C streams.
struct EndCase {
    const char* name;
    int code;
};

// Leaves the text in the stream's buffer: only the flush before the end writes it.
void writeThenEnd(const std::string& out, int code) {
    setProcessEnder(nullptr);
    std::FILE* f = std::fopen(out.c_str(), "w");
    if (f != nullptr) {
        std::fputs("written before the end", f);
    }
    endProcess(code);
}

class EndProcess : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndProcess, ExitsAtOnceWithFlushedStreams) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string out = dir.path("out.txt");
    // A POSIX caller gets only the low eight bits of the code: 1001 - 3 * 256 = 233. The expected
    // status is therefore converted first.
    EXPECT_EXIT(writeThenEnd(out, GetParam().code),
                ::testing::ExitedWithCode(test::statusSeenByCaller(GetParam().code)), "");
    const Bytes text = readBytes(out);
    EXPECT_EQ(std::string(text.begin(), text.end()), "written before the end");
}

INSTANTIATE_TEST_SUITE_P(Codes, EndProcess,
                         ::testing::Values(EndCase{"Closed", 0}, EndCase{"Choice", 27},
                                           EndCase{"LastButton", 200}, EndCase{"Timeout", 1001}),
                         ::winkvor::test::CaseName());

// A read-only state file, as an ordinary user meets it: the child gives up root first,
// because root may write any file. The record is used, the save fails, the code stands.
void runWithReadOnlyStateFile(const std::string& path) {
    // The child reports through its exit code how far it came: 99 for root not given up, 98 for a
    // record not loaded as expected, 97 for a choice that returned. None of them can be mistaken
    // for the expected 27.
    if (!test::dropPrivilegesIfRoot()) {
        std::_Exit(99);
    }
    setProcessEnder(nullptr);
    StartupResult startup;
    startup.preselect_flag = true;
    LoadedState loaded = loadState(startup, path);
    // The stored 15 is page 1, position 5, since 1 * 10 + 5 = 15.
    if (loaded.preselection != Preselection{1, 5} || loaded.record.style_index != 3) {
        std::_Exit(98);
    }
    Leaving{startup, loaded.record, path}.choose(*Choice::of(startup, 2, 7));
    std::_Exit(97);
}

TEST(ReadOnlyStateFile, ChoiceKeepsItsExitCodeAndTheFileItsContent) {
    if (!test::readOnlyCanBind()) {
        GTEST_SKIP() << "a read-only file does not stop writing here (Wine run by root)";
    }
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.write(kStateFileName, kOldFile);
    ASSERT_TRUE(test::makeReadOnly(path));
    // The pattern is matched against the child's error output; the path differs from run to run,
    // so .* stands in for it.
    EXPECT_EXIT(runWithReadOnlyStateFile(path), ::testing::ExitedWithCode(27),
                "WinKvor: Die Wahl 27 konnte nicht in .* gespeichert werden");
    EXPECT_EQ(readBytes(path), kOldFile);
}

} // namespace
} // namespace winkvor
