/*
 * Answers the tests' questions about the platform with POSIX calls, where a narrow string is
 * already a path and file permissions bind once root is given up.
 */
#include "test_platform.h"

#include "menu/codepage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace winkvor::test {

std::filesystem::path fsPath(const std::string& utf8) {
    return std::filesystem::path(utf8);
}

std::string utf8Path(const std::filesystem::path& path) {
    return path.string();
}

std::string processTag() {
    return "-" + std::to_string(::getpid());
}

std::size_t pathUnits(const std::string& utf8) {
    return utf8CodePointCount(utf8);
}

const SpecialFiles& specialFiles() {
    static const SpecialFiles files{"/dev/null", "/dev/zero", "/dev/full"};
    return files;
}

bool makeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool makeReadOnly(const std::string& path) {
    return ::chmod(path.c_str(), 0444) == 0;
}

bool readOnlyCanBind() {
    return true;
}

bool dropPrivilegesIfRoot() {
    // The group goes first: after setuid the process would no longer have the right to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        return false;
    }
    return ::geteuid() != 0;
}

int statusSeenByCaller(int exit_code) {
    // 1001 is 0x3E9, and its low byte 0xE9 is 233.
    return exit_code & 0xFF;
}

} // namespace winkvor::test
