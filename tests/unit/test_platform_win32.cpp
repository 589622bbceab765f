/*
 * Answers the same questions for Windows, converting between UTF-8 and UTF-16 around the system
 * calls. Whether a read-only file binds is found out once with a probe file, and the privilege
 * question gives that same answer.
 */
#include "test_platform.h"

#include "platform/utf16_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace winkvor::test {

std::filesystem::path fsPath(const std::string& utf8) {
    return std::filesystem::path(platform::toUtf16(utf8).value_or(std::wstring()));
}

std::string utf8Path(const std::filesystem::path& path) {
    return platform::toUtf8(path.wstring());
}

std::string processTag() {
    return std::string();
}

std::size_t pathUnits(const std::string& utf8) {
    return platform::toUtf16(utf8).value_or(std::wstring()).size();
}

const SpecialFiles& specialFiles() {
    static const SpecialFiles files{"NUL", "", ""};
    return files;
}

bool makeFifo(const std::string&) {
    return false;
}

bool makeReadOnly(const std::string& path) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    return wide && SetFileAttributesW(wide->c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

bool readOnlyCanBind() {
    // The lambda runs on the first call only; later calls reuse its result and touch no file.
    static const bool binds = [] {
        wchar_t folder[MAX_PATH + 1];
        wchar_t probe[MAX_PATH + 1];
        if (GetTempPathW(MAX_PATH + 1, folder) == 0 ||
            GetTempFileNameW(folder, L"wkv", 0, probe) == 0) {
            return false;
        }
        SetFileAttributesW(probe, FILE_ATTRIBUTE_READONLY);
        // The open asks for write access to a file just marked read-only, so a failure here means
        // that the attribute is respected.
        const HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool refused = file == INVALID_HANDLE_VALUE;
        if (!refused) {
            CloseHandle(file);
        }
        // The attribute has to be cleared before the delete, since Windows refuses to delete a
        // read-only file.
        SetFileAttributesW(probe, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(probe);
        return refused;
    }();
    return binds;
}

bool dropPrivilegesIfRoot() {
    return readOnlyCanBind();
}

int statusSeenByCaller(int exit_code) {
    return exit_code;
}

} // namespace winkvor::test
