// A call killed at any instant while it takes a line has taken it or has not: the position
// beside the answer file is always whole, and no line is ever taken twice.

#include "answers/answer_file.h"
#include "start_exit/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <set>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace winkvor::answers {
namespace {

TEST(AnswerFileKilled, LeavesTheLineTakenOrNotNeverHalf) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    constexpr int kLines = 400;
    std::string text;
    for (int i = 1; i <= kLines; ++i) {
        text += "keys: Down\n";
    }
    const std::string path = dir.write("answers.txt", text);

    std::mt19937 random(4711);
    std::uniform_int_distribution<long> delay_ns(0, 3'000'000);
    std::vector<std::uint64_t> reported;
    int kills = 0;
    for (int round = 0; round < 40; ++round) {
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            for (;;) {
                const TakenLine taken = takeNextLine(path);
                if (taken.outcome != TakenLine::Outcome::Taken) {
                    ::_exit(0);
                }
                const std::uint64_t line = taken.line;
                if (::write(pipe_fds[1], &line, sizeof line) != sizeof line) {
                    ::_exit(1);
                }
            }
        }
        ::close(pipe_fds[1]);
        const timespec pause{0, delay_ns(random)};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        std::uint64_t line = 0;
        while (::read(pipe_fds[0], &line, sizeof line) == sizeof line) {
            reported.push_back(line);
        }
        ::close(pipe_fds[0]);
        const std::vector<std::uint8_t> kept = test::readBytes(positionPath(path));
        if (!kept.empty()) {
            EXPECT_TRUE(parsePosition(std::string(kept.begin(), kept.end())))
                << "round " << round << ": " << std::string(kept.begin(), kept.end());
        }
    }
    for (;;) {
        const TakenLine taken = takeNextLine(path);
        if (taken.outcome != TakenLine::Outcome::Taken) {
            EXPECT_EQ(taken.outcome, TakenLine::Outcome::NoneLeft) << taken.problem;
            break;
        }
        reported.push_back(taken.line);
    }
    // In order and never twice; a line missing from the reports was taken by a call killed
    // before it could report it, at most one per kill.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(std::set<std::uint64_t>(reported.begin(), reported.end()).size(), reported.size());
    EXPECT_LE(kLines - static_cast<int>(reported.size()), kills);
    EXPECT_GT(kills, 0);
}

} // namespace
} // namespace winkvor::answers
