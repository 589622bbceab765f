#include "checker/console.h"

#include "platform/file_output.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace winkvor {

namespace {

OutputResult writeAll(int fd, std::string_view bytes) {
    // Without this, a closed pipe would end the process by SIGPIPE, which a shell reports as
    // 141: kvorcheck's exit codes are 0, 1 and 2.
    std::signal(SIGPIPE, SIG_IGN);
    if (platform::writeAll(fd, bytes)) {
        return OutputResult::Written;
    }
    return errno == EPIPE ? OutputResult::ReaderGone : OutputResult::Failed;
}

} // namespace

std::vector<std::string> consoleArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

OutputResult writeStandardOutput(std::string_view utf8) {
    return writeAll(STDOUT_FILENO, utf8);
}

void writeStandardError(std::string_view utf8) {
    writeAll(STDERR_FILENO, utf8);
}

} // namespace winkvor
