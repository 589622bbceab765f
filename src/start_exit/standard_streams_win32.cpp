#include "start_exit/standard_streams.h"

#include <windows.h>

namespace winkvor {

void openClosedStandardStreams() {}

void keepStderrForOwnLines() {}

namespace {

bool writeAll(HANDLE err, std::string_view rest) {
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(err, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

} // namespace

// A window program started from Explorer, or with stderr not redirected, has no stderr handle:
// the line is then skipped. A line that fits the buffer goes out in one write.
void writeErrorLine(std::string_view head, std::string_view tail) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return;
    }
    char line[1024];
    if (head.size() + tail.size() + 2 <= sizeof line) {
        head.copy(line, head.size());
        tail.copy(line + head.size(), tail.size());
        line[head.size() + tail.size()] = '\r';
        line[head.size() + tail.size() + 1] = '\n';
        writeAll(err, std::string_view(line, head.size() + tail.size() + 2));
        return;
    }
    if (writeAll(err, head) && writeAll(err, tail)) {
        writeAll(err, "\r\n");
    }
}

} // namespace winkvor
