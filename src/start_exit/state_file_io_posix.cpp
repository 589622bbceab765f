#include "start_exit/state_file_io.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winkvor {

namespace {

bool writeAllAt(int fd, const RecordBytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                     static_cast<off_t>(written));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(put);
    }
    return true;
}

bool closeChecked(int fd) {
    return ::close(fd) == 0;
}

// The record over the first bytes of an open file, which is then cut to the record's size:
// once the file holds a record it never holds less.
bool writeInPlace(int fd, const RecordBytes& bytes) {
    const bool written =
        writeAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return closeChecked(fd) && written;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename reaches the disk too; where it cannot, the record still does
        ::close(fd);
    }
}

// Writes the record into a new file beside `path`, puts it on the disk and renames it over
// `path`: a reader, or the next start after a kill or a power loss, finds the old file or the
// new record, never a file being written. `like` is the file being replaced: the new one gets
// its mode and owner, or the replacement is not made.
bool replaceWithNewFile(const std::string& path, const RecordBytes& bytes,
                        const struct stat* like) {
    static std::atomic<unsigned> attempt{0};
    const std::string prefix = path + ".new-" + std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 10; ++tries) {
        temp = prefix + std::to_string(attempt++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = writeAllAt(fd, bytes);
    if (ok && like != nullptr) {
        struct stat made {};
        ok = ::fstat(fd, &made) == 0 &&
             ((made.st_uid == like->st_uid && made.st_gid == like->st_gid) ||
              ::fchown(fd, like->st_uid, like->st_gid) == 0) &&
             ::fchmod(fd, like->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = closeChecked(fd) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        syncDirectory(directoryOf(path));
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

} // namespace

bool readStateBytes(const std::string& path, RecordBytes& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::size_t filled = 0;
    bool read_ok = true;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            read_ok = false;
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    const bool closed = ::close(fd) == 0;
    return read_ok && closed;
}

// A new file, and an existing plain file of ours, are replaced by a new file. Where that cannot
// be done without changing what the file is, the record is written into the file as it stands:
// a link to it, or a file in a folder the user may not create files in (a file set up writable
// for the menu in a shared folder). A file the user may not write keeps its record, whatever the
// folder allows.
bool writeStateBytes(const std::string& path, const RecordBytes& bytes) {
    if (path.empty()) {
        return false;
    }
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) {
        if (errno != ENOENT) {
            return false;
        }
        return replaceWithNewFile(path, bytes, nullptr);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (S_ISREG(seen.st_mode) && seen.st_nlink == 1 && replaceWithNewFile(path, bytes, &seen)) {
        ::close(fd);
        return true;
    }
    return writeInPlace(fd, bytes);
}

} // namespace winkvor
