#pragma once

// What the unit tests need of the platform they run on. Each function says what it gives
// where the platform has no such thing, so that a test can skip with a reason.

#include <cstddef>
#include <filesystem>
#include <string>

namespace winkvor::test {

// A path from UTF-8, for the standard library's file calls (which read a narrow string in
// the ANSI code page on Windows), and back.
std::filesystem::path fsPath(const std::string& utf8);
std::string utf8Path(const std::filesystem::path& path);

// A name that is the same in a death test's child process as in the test itself: on
// Windows the child starts the test over in a new process, so it cannot share anything
// made before the death statement except by name.
std::string stableTestName();

// What sets this process's temp names apart from another run's: the process id on POSIX,
// where a death test's child shares the parent's memory; nothing on Windows, where the child
// is another process that must find the parent's files.
std::string processTag();

// A path's length as the platform counts it against its 259-character limit: UTF-16 units on
// Windows, code points elsewhere.
std::size_t pathUnits(const std::string& utf8);

struct SpecialFiles {
    std::string null_device;    // "/dev/null", "NUL"
    std::string endless_device; // "/dev/zero"; empty on Windows
    std::string full_device;    // "/dev/full"; empty on Windows
};
const SpecialFiles& specialFiles();

// A named pipe at path; false where the platform has none in the file system.
bool makeFifo(const std::string& path);

// Marks a file read-only for everybody, the way a user would.
bool makeReadOnly(const std::string& path);

// Whether a read-only file can be made to stop a test's child process from writing it: on
// POSIX the child gives up root (dropPrivilegesIfRoot); Wine run by root ignores the
// read-only attribute, which a probe finds out.
bool readOnlyCanBind();

// Gives up root (becomes "nobody") so that file permissions apply; true when they apply now.
bool dropPrivilegesIfRoot();

// The status a calling script sees for an exit code: 1001 arrives as 233 in a POSIX shell
// (modulo 256), in full on Windows.
int statusSeenByCaller(int exit_code);

} // namespace winkvor::test
