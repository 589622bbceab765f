#include "start_exit/state_file_io.h"

#include "platform/utf16_win32.h"

#include <atomic>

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

namespace {

bool writeInPlace(HANDLE file, const RecordBytes& bytes) {
    const bool written = SetFilePointer(file, 0, nullptr, FILE_BEGIN) == 0 &&
                         writeAll(file, bytes) && SetEndOfFile(file) != 0;
    return CloseHandle(file) != 0 && written;
}

// How long a save waits for another process's save of the same file (which takes
// milliseconds) before it gives up.
constexpr ULONGLONG kTurnPatienceMs = 1000;

// The temporary file this process is writing, open without sharing, for removeUnfinishedSave.
std::atomic<HANDLE> unfinished{nullptr};

// Closing the handle removes the file.
void removeOnClose(HANDLE file) {
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
}

// Opens the temporary file emptied, shared with nobody: a save in another process has it open
// from its creation until its record is on the disk, and is waited for; a file left by a save
// that ended before its move is open in nobody's hands and is taken over.
HANDLE takeTemporaryFile(const std::wstring& temp) {
    const ULONGLONG deadline = GetTickCount64() + kTurnPatienceMs;
    for (;;) {
        const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
            GetTickCount64() >= deadline) {
            return file;
        }
        Sleep(2);
    }
}

// Removes the temporary file after a failed move, unless another save has it open by now.
void removeTemporaryFile(const std::wstring& temp) {
    const HANDLE file = CreateFileW(temp.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

// Writes the record into the temporary file beside `path`, puts it on the disk and moves it
// into the place of the file: a reader, or the next start after a kill or a power loss, finds
// the old file or the new record, never a file being written. ReplaceFileW keeps the old file's
// attributes and security; it fails while another program holds the file without letting it
// be deleted, and it cannot move a temporary file that another save has open: two saves at
// once leave one whole record.
bool replaceWithNewFile(const std::wstring& path, const RecordBytes& bytes, bool exists) {
    const std::optional<std::wstring> named =
        platform::toUtf16(temporaryStateName(platform::toUtf8(path)));
    if (!named) {
        return false;
    }
    const std::wstring& temp = *named;
    const HANDLE file = takeTemporaryFile(temp);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    unfinished = file;
    const bool written = writeAll(file, bytes) && FlushFileBuffers(file) != 0;
    if (!written) {
        removeOnClose(file);
    }
    unfinished = nullptr;
    if (!(CloseHandle(file) != 0 && written)) {
        return false;
    }
    const bool moved = exists
                           ? ReplaceFileW(path.c_str(), temp.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
                           : MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        removeTemporaryFile(temp);
    }
    return moved;
}

} // namespace

// A new file, and an existing file, are replaced by a new file. Where that cannot be done (the
// folder takes no new files, another program holds the file) the record is written into the
// file as it stands. A file the user may not write keeps its record, whatever the folder allows.
bool writeStateBytes(const std::string& path, const RecordBytes& bytes) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide || wide->empty()) {
        return false;
    }
    HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND && replaceWithNewFile(*wide, bytes, false);
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return false;
    }
    CloseHandle(file); // the replacement needs the file free of this program's own handle
    if (replaceWithNewFile(*wide, bytes, true)) {
        return true;
    }
    file = CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && writeInPlace(file, bytes);
}

void removeUnfinishedSave() {
    if (const HANDLE file = unfinished.load()) {
        removeOnClose(file); // the end of the process closes it
    }
}

} // namespace winkvor
