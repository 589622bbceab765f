#include "start_exit/startup.h"

#include "menu/menu_reader.h"
#include "start_exit/timeout.h"

#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winkvor {

namespace {

constexpr std::size_t kMaxPathCharacters = 259;

// Characters are UTF-8 code points: every byte that is not a continuation byte starts one.
// Example: "Menü.dat" -> 8.
std::size_t countCharacters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++count;
        }
    }
    return count;
}

// A menu must come to an end: regular files and pipes (a script's "<(make-menu)") do,
// while devices such as /dev/zero would keep the reader going for ever.
bool isReadableKind(mode_t mode) {
    return S_ISREG(mode) || S_ISFIFO(mode);
}

bool isPreselectFlag(const std::string& param) {
    return param == "p" || param == "P";
}

} // namespace

bool menuFileOpens(const std::string& path) {
    if (path.find('\0') != std::string::npos || countCharacters(path) > kMaxPathCharacters) {
        return false;
    }
    // Non-blocking, so that a pipe without a writer cannot stop the check.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool kind_ok = ::fstat(fd, &info) == 0 && isReadableKind(info.st_mode);
    const bool closed = ::close(fd) == 0;
    return kind_ok && closed;
}

StartupResult startUp(const Parameters& params, MenuModel& model) {
    model = MenuModel{};
    StartupResult result;
    if (params.empty()) {
        result.error_code = 1;
        return result;
    }
    if (!menuFileOpens(params[0])) {
        result.error_code = 2;
        return result;
    }
    if (params.size() >= 2) {
        const auto seconds = convertTimeout(params[1]);
        if (seconds && *seconds > 0) {
            result.timeout_requested = true;
            result.timeout_seconds = *seconds;
        }
    }
    result.menu_read_failed = !readMenuFile(params[0], model);
    result.preselect_flag = (params.size() >= 2 && isPreselectFlag(params[1])) ||
                            (params.size() >= 3 && isPreselectFlag(params[2]));
    return result;
}

} // namespace winkvor
