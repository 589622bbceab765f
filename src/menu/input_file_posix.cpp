/*
 * Opens a file through POSIX calls and reads it in sequence, with handle_ as the only state.
 * Opening checks the path, opens without blocking, looks at the file type and then restores
 * blocking reads. The handle is stored only after all of that has succeeded, so a failed open
 * leaves the object closed.
 */
#include "menu/input_file.h"

#include "menu/codepage.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winkvor {

namespace {

OpenProblem problemOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenProblem::NotFound;
    case EISDIR:
        return OpenProblem::IsDirectory;
    case ENAMETOOLONG:
        return OpenProblem::PathTooLong;
    // Any other error ends here too, for example EMFILE when the process has no descriptors left.
    default:
        return OpenProblem::NoAccess;
    }
}

} // namespace

OpenProblem InputFile::open(const std::string& path) {
    close();
    // c_str() would end at the first NUL, so "a\0b" would open the file "a".
    if (path.find('\0') != std::string::npos) {
        return OpenProblem::NotFound;
    }
    if (utf8CodePointCount(path) > kMaxPathCharacters) {
        return OpenProblem::PathTooLong;
    }
    // Non-blocking, so that a pipe without a writer cannot stop the opening; reads block again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return problemOf(errno);
    }
    struct stat info {};
    OpenProblem problem = OpenProblem::None;
    // Asks the descriptor, not the path, so the type belongs to the file that was really opened. A
    // directory gets this far because POSIX lets it be opened read-only.
    if (::fstat(fd, &info) != 0) {
        problem = OpenProblem::NoAccess;
    } else if (S_ISDIR(info.st_mode)) {
        problem = OpenProblem::IsDirectory;
    } else if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        problem = OpenProblem::NotAFile; // /dev/zero would keep the reader going for ever
    }
    if (problem == OpenProblem::None) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            problem = OpenProblem::NoAccess;
        }
    }
    // The descriptor is not in handle_ yet, so the destructor would not release it.
    if (problem != OpenProblem::None) {
        ::close(fd);
        return problem;
    }
    handle_ = fd;
    return OpenProblem::None;
}

std::ptrdiff_t InputFile::read(std::uint8_t* buffer, std::size_t size) {
    if (!isOpen()) {
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        // A signal arrived before any byte was read; that is no read error, so try again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got;
    }
}

std::uint64_t InputFile::size() const {
    struct stat info {};
    if (!isOpen() || ::fstat(static_cast<int>(handle_), &info) != 0 || !S_ISREG(info.st_mode)) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool InputFile::close() {
    if (!isOpen()) {
        return true;
    }
    const int fd = static_cast<int>(handle_);
    // Cleared before the call, so that even after a reported error the destructor does not close
    // the same number again, which may by then belong to another file.
    handle_ = kClosed;
    return ::close(fd) == 0;
}

} // namespace winkvor
