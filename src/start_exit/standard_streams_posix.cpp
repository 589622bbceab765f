#include "start_exit/standard_streams.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace winkvor {

void openClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open() takes the lowest free descriptor, which is this one.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

namespace {

std::atomic<bool> holding{false};
char held[4096];
std::atomic<std::size_t> held_length{0};

void writeAll(std::string_view rest) {
    while (!rest.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return; // a closed pipe or a full disk: the exit code still tells the caller
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void writeErrorLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    if (holding.load()) {
        // Room is taken before it is filled, so that lines of two threads do not mix.
        const std::size_t at = held_length.fetch_add(text.size());
        if (at < sizeof held) {
            std::memcpy(held + at, text.data(), std::min(text.size(), sizeof held - at));
        }
        return;
    }
    writeAll(text);
}

void holdErrorLines() {
    holding = true;
}

void releaseErrorLines() {
    holding = false;
    const std::size_t length = std::min(held_length.exchange(0), sizeof held);
    writeAll(std::string_view(held, length));
}

} // namespace winkvor
