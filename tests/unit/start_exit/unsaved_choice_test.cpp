// A choice whose number cannot be saved still ends with that number, and says so on stderr:
// a batch file started from a shortcut would otherwise preselect an old button next time.

#include "start_exit/leaving.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winkvor {
namespace {

std::vector<int> codes;
void recordEnd(int exit_code) {
    codes.push_back(exit_code);
}

TEST(UnsavedChoice, OneLineOnStderrAndTheChoicesCode) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A directory where the state file should be: no program can write it, root included.
    const std::string state_path = dir.path("winkvor.dat");
    std::filesystem::create_directory(test::fsPath(state_path));
    codes.clear();
    setProcessEnder(recordEnd);
    const StartupResult startup;
    StateRecord state{};

    ::testing::internal::CaptureStderr();
    Leaving{startup, state, state_path}.choose(*Choice::of(startup, 3, 4));
    const std::string said = ::testing::internal::GetCapturedStderr();
    setProcessEnder(nullptr);

    EXPECT_EQ(codes, std::vector<int>{34});
    EXPECT_EQ(said,
              "WinKvor: Die Wahl 34 konnte nicht in \"" + state_path + "\" gespeichert werden.\n");
}

TEST(UnsavedChoice, ASavedChoiceSaysNothing) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    codes.clear();
    setProcessEnder(recordEnd);
    const StartupResult startup;
    StateRecord state{};

    ::testing::internal::CaptureStderr();
    Leaving{startup, state, dir.path("winkvor.dat")}.choose(*Choice::of(startup, 0, 1));
    const std::string said = ::testing::internal::GetCapturedStderr();
    setProcessEnder(nullptr);

    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(said, "");
}

} // namespace
} // namespace winkvor
