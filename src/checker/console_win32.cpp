#include "checker/console.h"

#include "platform/console_text_win32.h"
#include "platform/utf16_win32.h"
#include "text/line_ends.h"

#include <windows.h>

#include <shellapi.h>

namespace winkvor {

namespace {

// A console gets the characters themselves; a file or a pipe the console's code page, which
// is what type, "for /f" and PowerShell decode it with.
OutputResult writeTo(DWORD which, std::string_view utf8) {
    if (utf8.empty()) {
        return OutputResult::Written;
    }
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return OutputResult::Failed;
    }
    switch (platform::writeText(handle, text::withCrLf(utf8))) {
    case platform::TextWritten::Written:
        return OutputResult::Written;
    case platform::TextWritten::ReaderGone:
        return OutputResult::ReaderGone;
    case platform::TextWritten::Failed:
        break;
    }
    return OutputResult::Failed;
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
