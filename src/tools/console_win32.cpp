#include "tools/console.h"

#include "platform/utf16_win32.h"

#include <windows.h>

#include <shellapi.h>

namespace winkvor {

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

// Only a real console needs the code page; a file or pipe gets the UTF-8 bytes unchanged.
void prepareConsoleOutput() {
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
        GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        SetConsoleOutputCP(CP_UTF8);
    }
}

} // namespace winkvor
