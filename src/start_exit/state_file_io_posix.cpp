#include "start_exit/state_file_io.h"

#include <cerrno>
#include <fcntl.h>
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

bool writeStateBytes(const std::string& path, const RecordBytes& bytes) {
    bool created = false;
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        return false;
    }
    const bool written =
        writeAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    const bool closed = ::close(fd) == 0;
    if (created && !written) {
        ::unlink(path.c_str());
    }
    return written && closed;
}

} // namespace winkvor
