#include "start_exit/usage.h"

#include "platform/utf16_win32.h"
#include "text/line_ends.h"

#include <windows.h>

#include <string>

namespace winkvor {

namespace {

bool writeAll(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool writeConsole(HANDLE console, const std::wstring& text) {
    std::wstring_view rest = text;
    while (!rest.empty()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written,
                           nullptr) ||
            written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

} // namespace

// A program without a console of its own: output redirected by the caller (to a file or a
// pipe) gets the UTF-8 bytes; a caller in a console window gets the text in that console,
// whether the handle came with the start or the console has to be attached; started from
// Explorer or a shortcut there is no console, so a small window shows it.
bool showUsageText(std::string_view text) {
    const std::string crlf = text::withCrLf(text);
    const std::wstring wide = platform::toUtf16(crlf).value_or(std::wstring());
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        DWORD mode = 0;
        return GetConsoleMode(out, &mode) ? writeConsole(out, wide) : writeAll(out, crlf);
    }
    // Already attached (ERROR_ACCESS_DENIED) counts as attached.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // cmd does not wait for a window program: its prompt may stand on the line already.
            const bool ok = writeConsole(console, L"\r\n" + wide);
            CloseHandle(console);
            return ok;
        }
    }
    return MessageBoxW(nullptr, wide.c_str(), L"WinKvor", MB_OK | MB_ICONINFORMATION) != 0;
}

} // namespace winkvor
