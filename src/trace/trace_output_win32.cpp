#include "trace/trace_output.h"

#include "platform/console_text_win32.h"
#include "platform/file_output.h"
#include "platform/utf16_win32.h"
#include "text/translate.h"

#include <windows.h>

namespace winkvor::trace {

namespace {

constexpr DWORD kLockPatienceMs = 2'000;

// A byte far beyond any trace's end: every writer locks it, so writers take turns while
// readers, which never read there, are never kept out.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

std::string systemProblem(DWORD error) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return tr("der Ordner existiert nicht");
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return tr("kein Zugriff");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return tr("von einem anderen Programm gesperrt");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return tr("kein Platz mehr");
    default:
        return tr("Schreiben fehlgeschlagen");
    }
}

} // namespace

// Opened for appending only: each write goes to the file's end, whoever wrote last.
std::string appendLine(const std::string& path, std::string_view line) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide) {
        return systemProblem(ERROR_INVALID_NAME);
    }
    HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ | FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return systemProblem(GetLastError());
    }
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    bool locked = false;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        const ULONGLONG give_up = GetTickCount64() + kLockPatienceMs;
        while (!(locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                                     1, 0, &at)) &&
               GetTickCount64() < give_up) {
            Sleep(1);
        }
    }
    const bool ok = platform::writeAll(file, line);
    const DWORD error = GetLastError();
    if (locked) {
        UnlockFileEx(file, 0, 1, 0, &at);
    }
    CloseHandle(file);
    return ok ? std::string() : systemProblem(error);
}

// A console gets the characters themselves; a pipe or a file the console's code page (the OEM
// code page where there is no console), as cmd's "for /f" and PowerShell decode it.
bool writeOutputLine(std::string_view utf8) {
    return platform::StreamText(GetStdHandle(STD_OUTPUT_HANDLE)).add(utf8).add("\r\n").flush() ==
           platform::TextWritten::Written;
}

std::string currentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    if (length == 0 || length >= needed) {
        return {};
    }
    folder.resize(length);
    return platform::toUtf8(folder);
}

} // namespace winkvor::trace
