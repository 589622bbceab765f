#include "start_exit/usage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace winkvor {
namespace {

// Runs showUsageText with stdout on `fd` for the call.
bool showWithStdoutOn(int fd, std::string_view text) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    const bool shown = showUsageText(text);
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return shown;
}

TEST(UsageOutput, WritesTheTextToStdoutAsItIs) {
    char path[] = "/tmp/winkvor-usage-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "Aufruf: WinKvor MENÜDATEI\nzweite Zeile\n";
    EXPECT_TRUE(showWithStdoutOn(fd, text));
    std::string written(text.size() + 8, '\0');
    const ::ssize_t n = ::pread(fd, written.data(), written.size(), 0);
    written.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(written, text);
    ::close(fd);
    ::unlink(path);
}

// A reader that has gone must not end the process by SIGPIPE: the call reports the failure.
TEST(UsageOutput, ReportsAClosedPipeInsteadOfDying) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    ::close(pipe_fds[0]);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(showWithStdoutOn(pipe_fds[1], "Aufruf\n"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WinKvor: Der Text konnte nicht ausgegeben werden.\n");
    ::close(pipe_fds[1]);
}

} // namespace
} // namespace winkvor
