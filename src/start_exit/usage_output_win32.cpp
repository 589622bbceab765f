#include "start_exit/usage.h"

#include "platform/console_text_win32.h"
#include "platform/utf16_win32.h"
#include "text/line_ends.h"

#include <windows.h>

#include <string>

namespace winkvor {

// A program without a console of its own: output redirected by the caller (to a file or a
// pipe) gets the text in the console's code page; a caller in a console window gets the text
// in that console, whether the handle came with the start or the console has to be attached;
// started from Explorer or a shortcut there is no console, so a small window shows it.
bool showUsageText(std::string_view text) {
    const std::string crlf = text::withCrLf(text);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        return platform::writeText(out, crlf) == platform::TextWritten::Written;
    }
    // Already attached (ERROR_ACCESS_DENIED) counts as attached.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // cmd does not wait for a window program: its prompt may stand on the line already.
            const bool ok = platform::StreamText(console).add("\r\n").add(crlf).flush() ==
                            platform::TextWritten::Written;
            CloseHandle(console);
            return ok;
        }
    }
    const std::wstring wide = platform::toWide(crlf);
    return MessageBoxW(nullptr, wide.c_str(), L"WinKvor", MB_OK | MB_ICONINFORMATION) != 0;
}

} // namespace winkvor
