/*
 * Does with Windows handles what taking an answer line needs: opens the answer file, locks it
 * through LockFileEx, reads it with its stamp, and reads or replaces the position file. The
 * constructor leaves either an empty problem_ and a held lock, or a problem_ that the caller must
 * look at before read(). Paths arrive as narrow strings and are turned into UTF-16 before each
 * system call that takes one. The position file itself is not locked, so work on it relies on the
 * LockedFile still being alive.
 */
#include "answers/answer_file_io.h"

#include "menu/printable.h"
#include "platform/file_output.h"
#include "platform/utf16_win32.h"
#include "text/translate.h"

#include <windows.h>

namespace winkvor::answers {

namespace {

// As on POSIX: long enough for calls that each hold the lock for a moment.
constexpr DWORD kLockPatienceMs = 10'000;

std::string openProblem(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return tr("die Datei existiert nicht");
    case ERROR_ACCESS_DENIED:
        return tr("kein Zugriff auf die Datei");
    case ERROR_SHARING_VIOLATION:
        return tr("die Datei ist von einem anderen Programm zum Schreiben geöffnet");
    default:
        return tr("die Datei kann nicht geöffnet werden");
    }
}

HANDLE openForReading(const std::string& path, DWORD& error) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide) {
        // A path that has no UTF-16 form cannot name a file; with this code openProblem reports it
        // as one that does not exist.
        error = ERROR_INVALID_NAME;
        return INVALID_HANDLE_VALUE;
    }
    // Others may read, write, rename and delete it meanwhile: the lock, not the sharing mode,
    // keeps two calls apart.
    HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // GetLastError is read right after CreateFileW, before another call can change it.
    error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    return file;
}

// CreateFileW refuses a directory opened without backup semantics, usually with "access denied".
// Asking for the attributes afterwards lets the constructor name the real reason.
bool isDirectory(const std::string& path) {
    const std::optional<std::wstring> wide = platform::toUtf16(path);
    if (!wide) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool readAll(HANDLE file, std::string& bytes) {
    char buffer[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            return false;
        }
        // A successful ReadFile with zero bytes is the end of the file.
        if (n == 0) {
            return true;
        }
        bytes.append(buffer, n);
    }
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

LockedFile::LockedFile(const std::string& path) {
    DWORD error = ERROR_SUCCESS;
    HANDLE file = openForReading(path, error);
    if (file == INVALID_HANDLE_VALUE) {
        problem_ = isDirectory(path) ? tr("das ist ein Verzeichnis") : openProblem(error);
        return;
    }
    // Kept from here on, so that the destructor closes the handle even when no lock is gained.
    handle_ = reinterpret_cast<std::intptr_t>(file);
    if (GetFileType(file) != FILE_TYPE_DISK) {
        problem_ = tr("das ist keine gewöhnliche Datei");
        return;
    }
    const ULONGLONG give_up = GetTickCount64() + kLockPatienceMs;
    for (;;) {
        // The OVERLAPPED holds the start of the locked range, here offset 0; the two MAXDWORD give
        // its length, so that the lock covers the file whatever its size. The handle is
        // synchronous, so the call has finished when it returns.
        OVERLAPPED whole{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole)) {
            return;
        }
        // Checked only after a failed try, so at least one try is made. Every failure of
        // LockFileEx leads to another try until the 10 seconds are over.
        if (GetTickCount64() > give_up) {
            problem_ = tr("die Datei bleibt von einem anderen Prozess gesperrt");
            return;
        }
        Sleep(1);
    }
}

// Closing the handle lets the lock go.
LockedFile::~LockedFile() {
    // -1 is the value of INVALID_HANDLE_VALUE and the initial value of handle_: no file was
    // opened.
    if (handle_ != -1) {
        CloseHandle(handleOf(handle_));
    }
}

bool LockedFile::read(std::string& bytes, FileStamp& stamp) {
    // The read must go through the handle that holds the lock: Windows enforces the exclusive
    // range against other handles, even those of the same process.
    HANDLE file = handleOf(handle_);
    LARGE_INTEGER size{};
    FILETIME written{};
    if (!readAll(file, bytes) || !GetFileSizeEx(file, &size) ||
        !GetFileTime(file, nullptr, nullptr, &written)) {
        problem_ = tr("die Datei kann nicht gelesen werden");
        return false;
    }
    stamp.size = static_cast<std::uint64_t>(size.QuadPart);
    // The two halves form one count of 100 ns steps: high 1 and low 5 give 4294967301. The high
    // half is widened first, because a 32-bit value cannot be shifted by 32.
    stamp.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
    return true;
}

std::optional<std::string> readPositionFile(const std::string& path, std::string& problem) {
    DWORD error = ERROR_SUCCESS;
    HANDLE file = openForReading(path, error);
    if (file == INVALID_HANDLE_VALUE) {
        // Only a missing file counts as "no position yet" and leaves `problem` alone; a missing
        // directory is reported.
        if (error != ERROR_FILE_NOT_FOUND) {
            problem = formatText("\"%s\": %s", {printableFileName(path, Unprintable::QuestionMark),
                                                openProblem(error)});
        }
        return std::nullopt;
    }
    std::string bytes;
    const bool ok = GetFileType(file) == FILE_TYPE_DISK && readAll(file, bytes);
    CloseHandle(file);
    if (!ok) {
        problem = trf("\"%s\" kann nicht gelesen werden",
                      {printableFileName(path, Unprintable::QuestionMark)});
        return std::nullopt;
    }
    return bytes;
}

bool replacePositionFile(const std::string& path, std::string_view bytes, std::string& problem) {
    const std::optional<std::wstring> target = platform::toUtf16(path);
    const std::optional<std::wstring> temporary =
        platform::toUtf16(path + "." + std::to_string(GetCurrentProcessId()) + ".new");
    bool ok = false;
    if (target && temporary) {
        // Share mode 0 keeps others from opening the new file while it is being written.
        HANDLE file = CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ok = platform::writeAll(file, bytes);
            // The handle must be closed before the move, since its share mode would block the
            // rename. CloseHandle stands first, so that it also runs after a failed write.
            ok = CloseHandle(file) && ok;
            // Without MOVEFILE_REPLACE_EXISTING the move would fail as soon as a position file
            // exists. MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached
            // the disk.
            ok = ok && MoveFileExW(temporary->c_str(), target->c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
            // Reached only when this call created the temporary file, so nothing else is deleted;
            // the target still has its old content.
            if (!ok) {
                DeleteFileW(temporary->c_str());
            }
        }
    }
    if (!ok) {
        problem = trf("die Position kann nicht in \"%s\" gespeichert werden",
                      {printableFileName(path, Unprintable::QuestionMark)});
    }
    return ok;
}

} // namespace winkvor::answers
