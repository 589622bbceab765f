#include "start_exit/standard_streams.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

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

std::atomic<int> own_lines_fd{STDERR_FILENO};
std::atomic<bool> holding{false};
char held[4096];
std::atomic<std::size_t> held_length{0};

// Keeps the line for releaseErrorLines. Room is taken before it is filled, so that lines of
// two threads do not mix; what does not fit is dropped.
void hold(std::string_view head, std::string_view tail) {
    const std::size_t size = head.size() + tail.size() + 1;
    const std::size_t at = held_length.fetch_add(size);
    std::size_t to = at;
    for (const std::string_view part : {head, tail, std::string_view("\n")}) {
        if (to < sizeof held) {
            part.copy(held + to, std::min(part.size(), sizeof held - to));
        }
        to += part.size();
    }
}

bool writeAll(std::string_view rest) {
    const int fd = own_lines_fd.load();
    while (!rest.empty()) {
        const ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false; // a closed pipe or a full disk: the exit code still tells the caller
        }
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void keepStderrForOwnLines() {
    if (own_lines_fd.load() != STDERR_FILENO) {
        return;
    }
    const int own = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (own >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) == STDERR_FILENO) {
        own_lines_fd.store(own);
    } else if (own >= 0) {
        ::close(own);
    }
    if (null >= 0) {
        ::close(null);
    }
}

// A line that fits the buffer goes out in one write, so that lines of other writers do not
// come between its parts.
void writeErrorLine(std::string_view head, std::string_view tail) {
    if (holding.load()) {
        hold(head, tail);
        return;
    }
    char line[1024];
    if (head.size() + tail.size() < sizeof line) {
        head.copy(line, head.size());
        tail.copy(line + head.size(), tail.size());
        line[head.size() + tail.size()] = '\n';
        writeAll(std::string_view(line, head.size() + tail.size() + 1));
        return;
    }
    if (writeAll(head) && writeAll(tail)) {
        writeAll("\n");
    }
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
