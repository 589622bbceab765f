#include "terminal/terminal_restore_posix.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace winkvor::term {

namespace {
int tty_fd = -1;
termios saved{};
char sequence_buffer[512];
volatile std::size_t sequence_length = 0;
volatile std::sig_atomic_t restored = 0;
} // namespace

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
    if (tty_fd < 0 || restored != 0) {
        return;
    }
    restored = 1;
    const char* p = sequence_buffer;
    std::size_t left = sequence_length;
    while (left > 0) {
        const ssize_t n = ::write(tty_fd, p, left);
        if (n <= 0) {
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // At once, not after the output drained: a terminal held by flow control (Ctrl+S) or a
    // dead connection must not keep the process from ending.
    tcsetattr(tty_fd, TCSANOW, &saved);
}

} // namespace winkvor::term
