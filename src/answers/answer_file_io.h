#pragma once

// The platform's part of taking a line from an answer file (answer_file_{posix,win32}.cpp).

#include "answers/answer_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace winkvor::answers {

// The answer file, opened read-only and locked against every other call that takes a line
// from it (flock on POSIX, LockFileEx on Windows) until this is destroyed. A lock held longer
// than a few seconds by another process is a problem, not a wait without end.
class LockedFile {
public:
    explicit LockedFile(const std::string& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Why the file could not be opened or locked; empty when it is.
    const std::string& problem() const { return problem_; }
    // The whole file and its stamp; false when a read failed (problem() says why).
    bool read(std::string& bytes, FileStamp& stamp);

private:
    std::intptr_t handle_ = -1; // a file descriptor, or a Windows HANDLE
    std::string problem_;
};

// A small file's bytes; nothing when it does not exist. A file that exists but cannot be read
// sets `problem`.
std::optional<std::string> readPositionFile(const std::string& path, std::string& problem);

// Replaces the file with `bytes` in one step: a new file beside it, renamed over it. False, with
// `problem` set, when that failed; the old file is then left as it was.
bool replacePositionFile(const std::string& path, std::string_view bytes, std::string& problem);

} // namespace winkvor::answers
