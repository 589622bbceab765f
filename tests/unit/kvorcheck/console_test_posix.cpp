#include "checker/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace winkvor {
namespace {

// Runs writeStandardOutput with stdout on `fd` for the call.
OutputResult writeWithStdoutOn(int fd, std::string_view text) {
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fd, STDOUT_FILENO);
    const OutputResult result = writeStandardOutput(text);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return result;
}

TEST(ConsoleOutput, WritesTheUtf8BytesAsTheyAre) {
    char path[] = "/tmp/winkvor-kvorcheck-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "Seite 01: Grüße\n  1  Editor\n";
    EXPECT_EQ(writeWithStdoutOn(fd, text), OutputResult::Written);
    std::string written(text.size() + 8, '\0');
    const ::ssize_t n = ::pread(fd, written.data(), written.size(), 0);
    written.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(written, text);
    ::close(fd);
    ::unlink(path);
}

// "kvorcheck m.dat | head -0": no SIGPIPE (141 for the shell), and the caller can tell it
// from a failed write.
TEST(ConsoleOutput, TellsAClosedPipeApartFromAFailure) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    ::close(pipe_fds[0]);
    EXPECT_EQ(writeWithStdoutOn(pipe_fds[1], "Seite 01\n"), OutputResult::ReaderGone);
    ::close(pipe_fds[1]);

    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full here";
    }
    EXPECT_EQ(writeWithStdoutOn(full, "Seite 01\n"), OutputResult::Failed);
    ::close(full);
}

} // namespace
} // namespace winkvor
