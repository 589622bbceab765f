#include "start_exit/command_line.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor {

// The C runtime's own splitting follows other rules (backslashes before quotes, "" inside
// quotes) and reads the ANSI code page; the raw command line avoids both.
Parameters programParameters(int, const char* const*) {
    const std::vector<std::string> all =
        splitWindowsCommandLine(platform::toUtf8(GetCommandLineW()));
    return all.empty() ? Parameters{} : Parameters(all.begin() + 1, all.end());
}

} // namespace winkvor
