#include "start_exit/standard_streams.h"

#include "platform/console_text_win32.h"
#include "start_exit/held_lines.h"

#include <windows.h>

namespace winkvor {

void openClosedStandardStreams() {}

void keepStderrForOwnLines() {}

namespace {

HeldLines held;

} // namespace

// A window program started from Explorer, or with stderr not redirected, has no stderr handle:
// the line is then skipped. A console gets the characters, a file or a pipe the console's
// code page; a line that fits the writer's buffer goes out in one write.
void writeErrorLine(std::string_view head, std::string_view tail) {
    if (held.holding()) {
        held.hold(head, tail, "\r\n");
        return;
    }
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return;
    }
    platform::StreamText(err).add(head).add(tail).add("\r\n").flush();
}

// Only while stderr is the console the menu covers: a file or a pipe gets its lines at once.
void holdErrorLines() {
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        held.start();
    }
}

void releaseErrorLines() {
    const std::string_view lines = held.release();
    if (!lines.empty()) {
        platform::writeText(GetStdHandle(STD_ERROR_HANDLE), lines);
    }
}

} // namespace winkvor
