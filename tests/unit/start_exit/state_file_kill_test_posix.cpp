#include "start_exit/state_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace winkvor {
namespace {

using test::readBytes;
using test::TempDir;
using Bytes = std::vector<std::uint8_t>;

// A process killed at any instant of its saves leaves a whole record: the one before, or one
// it wrote, never an empty or half-written file. The file starts longer than a record, so a
// kill between the write and the cut leaves the new record followed by old bytes.
TEST(StateFileKilledWhileSaving, LeavesAWholeRecord) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const StateRecord first{15, 3, 1, {0, 0, 0}};
    const StateRecord second{200, 4, 0, {0, 0, 0}};
    const auto first_bytes = encodeState(first);
    const auto second_bytes = encodeState(second);
    Bytes initial(first_bytes.begin(), first_bytes.end());
    initial.resize(20, 0xEE);
    const std::string path = dir.write(kStateFileName, initial);

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay_ns(0, 400000);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool odd = false;; odd = !odd) {
                saveState(odd ? first : second, path);
            }
        }
        const timespec wait{0, delay_ns(random)};
        ::nanosleep(&wait, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const Bytes now = readBytes(path);
        ASSERT_GE(now.size(), kStateRecordSize) << "round " << round;
        const Bytes record(now.begin(), now.begin() + kStateRecordSize);
        const bool whole = std::equal(record.begin(), record.end(), first_bytes.begin()) ||
                           std::equal(record.begin(), record.end(), second_bytes.begin());
        ASSERT_TRUE(whole) << "round " << round;
    }
}

} // namespace
} // namespace winkvor
