#include "trace/trace_output.h"

#include "platform/file_output.h"
#include "text/translate.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace winkvor::trace {

namespace {

// Another call holds the lock for one write; a lock held longer than this is not waited for,
// and the line goes out without it (O_APPEND still keeps it whole on a local file).
constexpr auto kLockPatience = std::chrono::seconds(2);

void lockBriefly(int fd) {
    const auto give_up = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
           std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string systemProblem(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return tr("der Ordner existiert nicht");
    case EACCES:
    case EPERM:
    case EROFS:
        return tr("kein Zugriff");
    case EISDIR:
        return tr("das ist ein Verzeichnis");
    case ENOSPC:
        return tr("kein Platz mehr");
    case ENXIO:
        return tr("niemand liest");
    default:
        return tr("Schreiben fehlgeschlagen");
    }
}

} // namespace

// Non-blocking open: a FIFO that nobody reads does not hold the call.
std::string appendLine(const std::string& path, std::string_view line) {
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        return systemProblem(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        lockBriefly(fd);
    }
    const bool ok = platform::writeAll(fd, line);
    const int error = errno;
    const bool closed = ::close(fd) == 0; // lets the lock go
    if (!ok || !closed) {
        return systemProblem(ok ? errno : error);
    }
    return {};
}

bool writeOutputLine(std::string_view utf8) {
    std::string line(utf8);
    line += '\n';
    return platform::writeAll(STDOUT_FILENO, line);
}

// getcwd with a buffer that grows, since a folder's path has no fixed bound.
std::string currentFolder() {
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE || folder.size() > (1U << 20)) {
            return {};
        }
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

} // namespace winkvor::trace
