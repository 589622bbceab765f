#include "start_exit/state_file.h"
#include "start_exit/state_file_io.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace winkvor {
namespace {

using test::PrintTo;
using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

struct KillCase {
    const char* name;
    bool file_before; // a file longer than a record, or none at all
};

class StateFileKilledWhileSaving : public ::testing::TestWithParam<KillCase> {};

// A process killed at any instant of its saves leaves a whole record: the one before, or one
// it wrote, never an empty or half-written file. A file there before is longer than a record,
// so a kill between a write and a cut would leave the new record followed by old bytes; with
// no file before, every save creates it, and a kill between the creation and the write would
// leave it empty. Besides the state file, at most the one temporary file can be left, and the
// next save takes it over.
TEST_P(StateFileKilledWhileSaving, LeavesAWholeRecordOrNoFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const StateRecord first{15, 3, 1, {0, 0, 0}};
    const StateRecord second{200, 4, 0, {0, 0, 0}};
    const auto first_bytes = encodeState(first);
    const auto second_bytes = encodeState(second);
    const bool file_before = GetParam().file_before;
    const std::string path = dir.path(kStateFileName);
    if (file_before) {
        Bytes initial(first_bytes.begin(), first_bytes.end());
        initial.resize(20, 0xEE);
        dir.write(kStateFileName, initial);
    }

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay_ns(0, 400000);
    for (int round = 0; round < 200; ++round) {
        if (!file_before) {
            ::unlink(path.c_str());
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool odd = false;; odd = !odd) {
                if (!file_before) {
                    ::unlink(path.c_str());
                }
                saveState(odd ? first : second, path);
            }
        }
        const timespec wait{0, delay_ns(random)};
        ::nanosleep(&wait, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        for (const auto& entry : std::filesystem::directory_iterator(dir.root())) {
            const std::string name = entry.path().string();
            ASSERT_TRUE(name == path || name == temporaryStateName(path))
                << "round " << round << ": " << name;
        }
        if (!file_before && ::access(path.c_str(), F_OK) != 0) {
            continue;
        }
        const Bytes now = readBytes(path);
        ASSERT_GE(now.size(), kStateRecordSize) << "round " << round;
        if (!file_before) {
            ASSERT_EQ(now.size(), kStateRecordSize) << "round " << round;
        }
        const Bytes record(now.begin(), now.begin() + kStateRecordSize);
        const bool whole = std::equal(record.begin(), record.end(), first_bytes.begin()) ||
                           std::equal(record.begin(), record.end(), second_bytes.begin());
        ASSERT_TRUE(whole) << "round " << round;
    }
    ASSERT_TRUE(saveState(first, path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.root()),
                            std::filesystem::directory_iterator()),
              1);
}

INSTANTIATE_TEST_SUITE_P(Files, StateFileKilledWhileSaving,
                         ::testing::Values(KillCase{"OverALongerFile", true},
                                           KillCase{"NewFile", false}),
                         ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
