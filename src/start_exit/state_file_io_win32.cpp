#include "start_exit/state_file_io.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor {

namespace {

// Other programs may read and write the state file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

bool writeAll(HANDLE file, const RecordBytes& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

} // namespace

bool readStateBytes(const std::string& path, RecordBytes& bytes) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide || wide->empty()) {
        return false;
    }
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool read_ok = GetFileType(file) == FILE_TYPE_DISK;
    DWORD filled = 0;
    while (read_ok && filled < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &got,
                      nullptr) ||
            got == 0) {
            read_ok = false;
            break;
        }
        filled += got;
    }
    const bool closed = CloseHandle(file) != 0;
    return read_ok && closed;
}

bool writeStateBytes(const std::string& path, const RecordBytes& bytes) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide || wide->empty()) {
        return false;
    }
    bool created = false;
    HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
        file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        created = file != INVALID_HANDLE_VALUE;
    }
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool written =
        GetFileType(file) == FILE_TYPE_DISK && writeAll(file, bytes) && SetEndOfFile(file) != 0;
    const bool closed = CloseHandle(file) != 0;
    if (created && !written) {
        DeleteFileW(wide->c_str());
    }
    return written && closed;
}

} // namespace winkvor
