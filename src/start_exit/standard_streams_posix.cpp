#include "start_exit/standard_streams.h"

#include "platform/file_output.h"
#include "start_exit/held_lines.h"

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
HeldLines held;

bool writeAll(std::string_view rest) {
    // A closed pipe or a full disk: the exit code still tells the caller.
    return platform::writeAll(own_lines_fd.load(), rest);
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
    if (held.holding()) {
        held.hold(head, tail, "\n");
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
    held.start();
}

void releaseErrorLines() {
    writeAll(held.release());
}

} // namespace winkvor
