#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace winkvor {

// Why a menu file did not open.
enum class OpenProblem : std::uint8_t {
    None,
    PathTooLong, // more than 259 characters (UTF-16 units on Windows, code points elsewhere)
    NotFound,
    IsDirectory,
    NotAFile, // a device such as /dev/zero or NUL, which may never end
    InUse,    // another program holds it open for writing (Windows)
    NoAccess,
};

constexpr std::size_t kMaxPathCharacters = 259;

// A file opened read-only for one sequential pass. On Windows other programs may read it
// meanwhile but not write it, and one that is open for writing elsewhere does not open.
// Paths are UTF-8. Only files that come to an end open: regular files, and pipes on POSIX.
class InputFile {
public:
    InputFile() = default;
    ~InputFile() { close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    OpenProblem open(const std::string& path);
    // Bytes read into buffer; 0 at the end of the file, -1 when the read failed.
    std::ptrdiff_t read(std::uint8_t* buffer, std::size_t size);
    // The size of an open regular file; 0 for a pipe or when it is unknown.
    std::uint64_t size() const;
    // False when closing reported an error. Closing a file that is not open does nothing.
    bool close();
    bool isOpen() const { return handle_ != kClosed; }

private:
    static constexpr std::intptr_t kClosed = -1;
    std::intptr_t handle_ = kClosed; // a file descriptor, or a Windows HANDLE
};

} // namespace winkvor
