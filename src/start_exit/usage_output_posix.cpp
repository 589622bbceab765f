#include "start_exit/usage.h"

#include "text/translate.h"

#include <csignal>
#include <cstdio>

namespace winkvor {

// A reader that has gone ("WinKvor --help | head -0") must not end the process by SIGPIPE,
// which a shell reports as 141, a button number: the write fails and the caller gets 255.
bool showUsageText(std::string_view text) {
    std::signal(SIGPIPE, SIG_IGN);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written) {
        std::fputs(tr("WinKvor: Der Text konnte nicht ausgegeben werden.\n"), stderr);
        return false;
    }
    return true;
}

} // namespace winkvor
