/*
 * Opens an answer file, holds an exclusive flock on it for as long as the LockedFile lives, and
 * reads or replaces the small position file kept beside it. A caller looks at problem() after
 * construction and only then calls read(), which uses the descriptor that holds the lock. The
 * position file takes no lock of its own, so reading and replacing it belong inside the lifetime
 * of the LockedFile.
 */
#include "answers/answer_file_io.h"

#include "menu/printable.h"
#include "platform/file_output.h"
#include "text/translate.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace winkvor::answers {

namespace {

// Long enough for any number of calls that each hold the lock for a moment; short enough that
// a CI run learns of a stuck lock instead of waiting for it.
constexpr auto kLockPatience = std::chrono::seconds(10);

std::string openProblem(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return tr("die Datei existiert nicht");
    case EACCES:
    case EPERM:
        return tr("kein Zugriff auf die Datei");
    default:
        return tr("die Datei kann nicht geöffnet werden");
    }
}

// Reads to the end; false when a read failed.
bool readAll(int fd, std::string& bytes) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal that arrives before any byte was read is no failure; the read is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

} // namespace

// Non-blocking, so that a FIFO without a writer does not hold the call; only a regular file
// is an answer file.
LockedFile::LockedFile(const std::string& path) {
    // O_CLOEXEC matters for the lock: flock belongs to the open file, so a program started through
    // exec would inherit the descriptor and keep the lock held after this object is gone.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem_ = openProblem(errno);
        return;
    }
    // Stored before the checks below, so that the destructor also closes the descriptor when one
    // of them sets problem_.
    handle_ = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem_ = S_ISDIR(st.st_mode) ? tr("das ist ein Verzeichnis")
                                       : tr("das ist keine gewöhnliche Datei");
        return;
    }
    const auto give_up = std::chrono::steady_clock::now() + kLockPatience;
    // LOCK_NB makes each try return at once, so that the deadline can be checked between tries. A
    // free file is locked at the first try, without a sleep.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() > give_up) {
            problem_ = tr("die Datei bleibt von einem anderen Prozess gesperrt");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LockedFile::~LockedFile() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_)); // lets the lock go
    }
}

bool LockedFile::read(std::string& bytes, FileStamp& stamp) {
    const int fd = static_cast<int>(handle_);
    struct stat st {};
    // Reads on from the descriptor's current offset and appends to `bytes`, so the whole file
    // comes from the first call, into an empty string.
    if (!readAll(fd, bytes) || ::fstat(fd, &st) != 0) {
        problem_ = tr("die Datei kann nicht gelesen werden");
        return false;
    }
    stamp.size = static_cast<std::uint64_t>(st.st_size);
#ifdef __APPLE__
    const struct timespec& changed = st.st_mtimespec;
#else
    const struct timespec& changed = st.st_mtim;
#endif
    // In nanoseconds: 5 s and 20 ns become 5000000020. The cast comes first, so that the product
    // has 64 bits whatever the width of time_t.
    stamp.modified = static_cast<std::int64_t>(changed.tv_sec) * 1'000'000'000 + changed.tv_nsec;
    return true;
}

std::optional<std::string> readPositionFile(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A position file that does not exist is no problem: `problem` stays untouched, which
        // tells this case from a failure.
        if (errno != ENOENT) {
            problem = formatText("\"%s\": %s", {printableFileName(path, Unprintable::QuestionMark),
                                                openProblem(errno)});
        }
        return std::nullopt;
    }
    std::string bytes;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAll(fd, bytes);
    ::close(fd);
    if (!ok) {
        problem = trf("\"%s\" kann nicht gelesen werden",
                      {printableFileName(path, Unprintable::QuestionMark)});
        return std::nullopt;
    }
    return bytes;
}

bool replacePositionFile(const std::string& path, std::string_view bytes, std::string& problem) {
    // For "a.taken" and process 41 this is "a.taken.41.new". The process id keeps processes apart,
    // and the shared directory lets rename replace the target in one step.
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && platform::writeAll(fd, bytes);
    if (fd >= 0) {
        // close stands first, so that it also runs after a failed write. Its own result counts,
        // since an error in writing may be reported only here.
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        problem = trf("die Position kann nicht in \"%s\" gespeichert werden",
                      {printableFileName(path, Unprintable::QuestionMark)});
    }
    return ok;
}

} // namespace winkvor::answers
