#include "checker/console.h"

#include "platform/utf16_win32.h"
#include "text/line_ends.h"

#include <windows.h>

#include <shellapi.h>

namespace winkvor {

namespace {

// ERROR_NO_DATA: the pipe is being closed; ERROR_BROKEN_PIPE: it is closed.
OutputResult writeBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            const DWORD error = GetLastError();
            return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ? OutputResult::ReaderGone
                                                                        : OutputResult::Failed;
        }
        bytes.remove_prefix(written);
    }
    return OutputResult::Written;
}

OutputResult writeConsole(HANDLE console, std::wstring_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written,
                           nullptr) ||
            written == 0) {
            return OutputResult::Failed;
        }
        text.remove_prefix(written);
    }
    return OutputResult::Written;
}

// A console shows UTF-8 bytes in its own code page (437 or 850: "lÃ¤nger"); its wide
// interface takes the characters themselves.
OutputResult writeTo(DWORD which, std::string_view utf8) {
    if (utf8.empty()) {
        return OutputResult::Written;
    }
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return OutputResult::Failed;
    }
    const std::string crlf = text::withCrLf(utf8);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        return writeConsole(handle, platform::toWide(crlf));
    }
    return writeBytes(handle, crlf);
}

} // namespace

std::vector<std::string> consoleArguments(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return args;
    }
    for (int i = 1; i < count; ++i) {
        args.push_back(platform::toUtf8(wide[i]));
    }
    LocalFree(wide);
    return args;
}

OutputResult writeStandardOutput(std::string_view utf8) {
    return writeTo(STD_OUTPUT_HANDLE, utf8);
}

void writeStandardError(std::string_view utf8) {
    writeTo(STD_ERROR_HANDLE, utf8);
}

} // namespace winkvor
