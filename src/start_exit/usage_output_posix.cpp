#include "start_exit/usage.h"

#include <cstdio>

namespace winkvor {

bool showUsageText(std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) != 0 || !written) {
        std::fputs("WinKvor: Der Text konnte nicht ausgegeben werden.\n", stderr);
        return false;
    }
    return true;
}

} // namespace winkvor
