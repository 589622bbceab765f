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

bool writeWide(HANDLE console, const wchar_t* text, DWORD length) {
    while (length > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text, length, &written, nullptr) || written == 0) {
            return false;
        }
        text += written;
        length -= written;
    }
    return true;
}

// How many bytes of `text`, at most `limit`, end on a character's boundary: a UTF-8 sequence
// is never cut in two.
std::size_t wholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end > 0 ? end : limit;
}

// A console shows UTF-8 bytes in its own code page ("Men├╝datei" at 437 or 850); its wide
// interface takes the characters themselves. Gathered in a buffer on the stack, so that no
// memory is taken and a line that fits goes out in one write.
class ConsoleLine {
public:
    explicit ConsoleLine(HANDLE console) : console_(console) {}

    bool add(std::string_view utf8) {
        while (!utf8.empty()) {
            // Room for every character of the piece: a UTF-8 byte is at most one UTF-16 unit.
            if (kSize - used_ < 4 && !flush()) {
                return false;
            }
            const std::size_t take = wholeCharacters(utf8, kSize - used_);
            const int length =
                MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(take),
                                    buffer_ + used_, static_cast<int>(kSize - used_));
            if (length <= 0) {
                return false;
            }
            used_ += static_cast<std::size_t>(length);
            utf8.remove_prefix(take);
        }
        return true;
    }

    bool flush() {
        const bool ok = writeWide(console_, buffer_, static_cast<DWORD>(used_));
        used_ = 0;
        return ok;
    }

private:
    static constexpr std::size_t kSize = 1024;
    HANDLE console_;
    wchar_t buffer_[kSize];
    std::size_t used_ = 0;
};

} // namespace

// A window program started from Explorer, or with stderr not redirected, has no stderr handle:
// the line is then skipped. A console gets the characters; a file or a pipe gets the UTF-8
// bytes, and a line that fits the buffer goes out in one write.
void writeErrorLine(std::string_view head, std::string_view tail) {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD mode = 0;
    if (GetConsoleMode(err, &mode)) {
        ConsoleLine line(err);
        if (line.add(head) && line.add(tail) && line.add("\r\n")) {
            line.flush();
        }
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
