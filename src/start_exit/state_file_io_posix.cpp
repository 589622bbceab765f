#include "start_exit/state_file_io.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace winkvor {

namespace {

// How long a save waits for another process's save of the same file (which takes
// milliseconds) before it gives up.
constexpr std::chrono::milliseconds kTurnPatience{1000};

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

// The temporary file this process is writing, for removeUnfinishedSave: set only while the
// file is locked by this process and still under its name, so that an end from another thread
// never removes another process's file.
char unfinished[PATH_MAX] = {};
std::atomic<bool> unfinished_set{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void noteUnfinished(const std::string& temp) {
    if (temp.size() < sizeof unfinished) {
        std::memcpy(unfinished, temp.c_str(), temp.size() + 1);
        unfinished_set.store(true);
    }
}

void forgetUnfinished() {
    unfinished_set.store(false);
}

bool namesTheOpenFile(int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void pause2ms() {
    const timespec pause{0, 2'000'000};
    ::nanosleep(&pause, nullptr);
}

// Opens the temporary file freshly made by this process and locked against other saves. A save
// in another process holds the lock from the file's creation to its rename, and is waited for;
// a file left by a save that ended before its rename is locked by nobody, and is removed and
// made anew (the file is then the user's own, with a new file's mode). Whoever holds the lock
// on the file the name stands for is the only one to rename or remove it, so a lock is checked
// against the name once it is held. -1 when the file cannot be made (a folder that takes no new
// files, a link or another user's file in a sticky folder under the name) or the turn does not
// come.
int takeTemporaryFile(const std::string& temp) {
    const auto deadline = std::chrono::steady_clock::now() + kTurnPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        bool made = true;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            made = false;
            fd = ::open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) {
                continue; // renamed or removed meanwhile
            }
        }
        if (fd < 0) {
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK || errno == EINTR;
            ::close(fd);
            if (!busy) {
                return -1;
            }
            pause2ms();
            continue;
        }
        if (namesTheOpenFile(fd, temp)) {
            if (made) {
                return fd;
            }
            if (::unlink(temp.c_str()) != 0) { // left behind; not ours to remove in a sticky folder
                ::close(fd);
                return -1;
            }
        }
        ::close(fd); // the lock goes with it
    }
    return -1;
}

// Writes the record into the temporary file, puts it on the disk and renames it over `path`: a
// reader, or the next start after a kill or a power loss, finds the old file or the new record,
// never a file being written. `like` is the file being replaced: the new one gets its mode and
// owner, or the replacement is not made. The lock is kept until the rename is done, and a
// failed save removes its file.
bool replaceWithNewFile(const std::string& path, const RecordBytes& bytes,
                        const struct stat* like) {
    const std::string temp = temporaryStateName(path);
    const int fd = takeTemporaryFile(temp);
    if (fd < 0) {
        return false;
    }
    noteUnfinished(temp);
    bool ok = writeAllAt(fd, bytes);
    if (ok && like != nullptr) {
        struct stat made {};
        ok = ::fstat(fd, &made) == 0 &&
             ((made.st_uid == like->st_uid && made.st_gid == like->st_gid) ||
              ::fchown(fd, like->st_uid, like->st_gid) == 0) &&
             ::fchmod(fd, like->st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    if (ok) {
        forgetUnfinished(); // from here a kill leaves the file renamed or for the next save
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    }
    if (ok) {
        syncDirectory(directoryOf(path));
    } else {
        ::unlink(temp.c_str());
        forgetUnfinished();
    }
    ::close(fd);
    return ok;
}

bool mayFollow(const std::string& path, const struct stat& link) {
    struct stat folder {};
    if (::stat(directoryOf(path).c_str(), &folder) != 0) {
        return false;
    }
    return mayFollowStateLink(
        {static_cast<unsigned>(link.st_uid), static_cast<unsigned>(folder.st_uid),
         static_cast<unsigned>(folder.st_mode & 07777), static_cast<unsigned>(::geteuid())});
}

} // namespace

void removeUnfinishedSave() {
    if (unfinished_set.load()) {
        ::unlink(unfinished);
    }
}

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
// folder allows; so does the target of a link somebody else planted in a shared folder.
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
    const bool link = S_ISLNK(seen.st_mode);
    if (link && !mayFollow(path, seen)) {
        return false;
    }
    // Anything put under the name since it was looked at is not followed.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | (link ? 0 : O_NOFOLLOW));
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
