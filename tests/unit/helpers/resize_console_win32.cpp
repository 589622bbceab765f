// Changes the size of the console's active screen buffer as a user resizing the console window
// would, for the test of the console menu's redraw (Wine's console on a terminal does not pass a
// resized terminal on):
//   resize_console GO_MARKER COLUMNS ROWS
// Waits until GO_MARKER exists (at most 60 seconds), then sets the active screen buffer and its
// window to COLUMNS x ROWS and exits 0; exit 1 when the console refuses.

#include <cwchar>

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    for (int waited = 0; waited < 6000; ++waited) {
        if (GetFileAttributesW(argv[1]) != INVALID_FILE_ATTRIBUTES) {
            break;
        }
        Sleep(10);
    }
    const HANDLE out =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (out == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out, &info)) {
        return 1;
    }
    const auto cols = static_cast<SHORT>(std::wcstol(argv[2], nullptr, 10));
    const auto rows = static_cast<SHORT>(std::wcstol(argv[3], nullptr, 10));
    const COORD size{cols, rows};
    const SMALL_RECT window{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    // The window never reaches beyond the buffer: a larger buffer first, a smaller window first.
    // A console changes both at once; here they are two calls, and the menu, which keeps its
    // buffer as large as the window, may shrink the larger buffer back in between: then the
    // window is refused, and both are set again.
    bool done = false;
    for (int attempt = 0; attempt < 50 && !done; ++attempt) {
        if (attempt > 0) {
            Sleep(20);
        }
        if (!GetConsoleScreenBufferInfo(out, &info)) {
            break;
        }
        if (cols >= info.dwSize.X && rows >= info.dwSize.Y) {
            done =
                SetConsoleScreenBufferSize(out, size) && SetConsoleWindowInfo(out, TRUE, &window);
        } else {
            done =
                SetConsoleWindowInfo(out, TRUE, &window) && SetConsoleScreenBufferSize(out, size);
        }
    }
    CloseHandle(out);
    return done ? 0 : 1;
}
