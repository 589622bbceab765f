#include "start_exit/standard_streams.h"

#include <string>

#include <windows.h>

namespace winkvor {

void openClosedStandardStreams() {}

// A window program started from Explorer, or with stderr not redirected, has no stderr handle:
// the line is then skipped.
void writeErrorLine(std::string_view line) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return;
    }
    std::string text(line);
    text += "\r\n";
    std::string_view rest = text;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteFile(err, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
            written == 0) {
            return;
        }
        rest.remove_prefix(written);
    }
}

} // namespace winkvor
