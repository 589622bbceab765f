#include "menu/input_file.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor {

namespace {

HANDLE handleOf(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

OpenProblem problemOf(DWORD error, const std::wstring& path) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return OpenProblem::NotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return OpenProblem::InUse;
    case ERROR_FILENAME_EXCED_RANGE:
        return OpenProblem::PathTooLong;
    default: {
        // A directory does not open as a file: it answers "access denied".
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return OpenProblem::IsDirectory;
        }
        return OpenProblem::NoAccess;
    }
    }
}

} // namespace

OpenProblem InputFile::open(const std::string& path) {
    close();
    if (path.find('\0') != std::string::npos) {
        return OpenProblem::NotFound;
    }
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide || wide->empty()) {
        return OpenProblem::NotFound;
    }
    // Windows counts a path's length in UTF-16 units.
    if (wide->size() > kMaxPathCharacters) {
        return OpenProblem::PathTooLong;
    }
    // Read sharing only: a file that another program has open for writing does not open,
    // and nobody can start writing it while it is read.
    const HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return problemOf(GetLastError(), *wide);
    }
    // NUL, COM1 and the like open as character devices; only disk files come to an end.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return OpenProblem::NotAFile;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return OpenProblem::None;
}

std::ptrdiff_t InputFile::read(std::uint8_t* buffer, std::size_t size) {
    if (!isOpen()) {
        return -1;
    }
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), buffer, chunk, &got, nullptr)) {
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

std::uint64_t InputFile::size() const {
    LARGE_INTEGER size{};
    if (!isOpen() || !GetFileSizeEx(handleOf(handle_), &size) || size.QuadPart < 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

bool InputFile::close() {
    if (!isOpen()) {
        return true;
    }
    const HANDLE file = handleOf(handle_);
    handle_ = kClosed;
    return CloseHandle(file) != 0;
}

} // namespace winkvor
