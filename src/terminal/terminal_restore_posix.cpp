#include "terminal/terminal_restore_posix.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace winkvor::term {

namespace {
int tty_fd = -1;
termios saved{};
char sequence_buffer[512];
std::atomic<std::size_t> sequence_length{0};
// 0: not given back; 1: under way; 2: given back.
std::atomic<int> restore_state{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::size_t>::is_always_lock_free);

// How long the strings may wait for a terminal that takes no output (a connection that hangs):
// the modes come back and the process ends all the same.
constexpr int kWritePatienceMs = 500;
constexpr int kWriteStepMs = 50;

void writeSequence() {
    const int flags = fcntl(tty_fd, F_GETFL);
    if (flags >= 0) {
        fcntl(tty_fd, F_SETFL, flags | O_NONBLOCK);
    }
    const char* p = sequence_buffer;
    std::size_t left = sequence_length.load();
    int waited = 0;
    while (left > 0) {
        const ssize_t n = ::write(tty_fd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN && waited < kWritePatienceMs) {
            pollfd out{tty_fd, POLLOUT, 0};
            poll(&out, 1, kWriteStepMs);
            waited += kWriteStepMs;
            continue;
        }
        break;
    }
    if (flags >= 0) {
        fcntl(tty_fd, F_SETFL, flags);
    }
}

void giveBack() {
    const int saved_errno = errno;
    resumeOutput(tty_fd);
    writeSequence();
    // At once, not after the output drained: a dead connection must not keep the process
    // from ending.
    tcsetattr(tty_fd, TCSANOW, &saved);
    errno = saved_errno;
}
} // namespace

void resumeOutput(int fd) {
    // Output stopped with Ctrl+S would hold every byte back. The line discipline lets it go
    // when flow control is switched off; TCOON undoes a stop by tcflow.
    termios modes{};
    if (tcgetattr(fd, &modes) == 0 && (modes.c_iflag & IXON) != 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(fd, TCSANOW, &modes);
    }
    tcflow(fd, TCOON);
}

bool saveTerminalModes(int fd) {
    if (tcgetattr(fd, &saved) != 0) {
        return false;
    }
    tty_fd = fd;
    return true;
}

void setRestoreSequence(const std::string& sequence) {
    const std::size_t n = std::min(sequence.size(), sizeof sequence_buffer);
    sequence_length = 0;
    std::memcpy(sequence_buffer, sequence.data(), n);
    sequence_length = n;
}

void restoreTerminal() {
    if (tty_fd < 0 || restore_state.load() == 2) {
        return;
    }
    restore_state = 1;
    giveBack();
    restore_state = 2;
}

void suspendTerminal() {
    if (tty_fd >= 0 && restore_state.load() == 0) {
        giveBack();
    }
}

} // namespace winkvor::term
