// Holds a file open the way another Windows program would, for the tests of file sharing:
//   hold_open MODE FILE READY_MARKER RELEASE_MARKER
// MODE "write" opens FILE for writing (others may read and write), "readwrite" for reading
// and writing likewise. When FILE is open it creates READY_MARKER, then waits until
// RELEASE_MARKER exists (at most 60 seconds) and exits 0; exit 1 when FILE does not open.

#include <string>

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) {
        return 2;
    }
    const std::wstring mode = argv[1];
    const DWORD access = mode == L"write" ? GENERIC_WRITE : GENERIC_READ | GENERIC_WRITE;
    const HANDLE file = CreateFileW(argv[2], access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 1;
    }
    const HANDLE ready = CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE) {
        CloseHandle(ready);
    }
    for (int waited = 0; waited < 6000; ++waited) {
        if (GetFileAttributesW(argv[4]) != INVALID_FILE_ATTRIBUTES) {
            break;
        }
        Sleep(10);
    }
    CloseHandle(file);
    return 0;
}
