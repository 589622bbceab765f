#include "start_exit/process_end.h"

#include "start_exit/exit_codes.h"

#include <cstdio>

namespace winkvor {

void giveUpWithoutWindow(const char* reason) {
    if (reason != nullptr) {
        std::fprintf(stderr, "WinKvor: Das Fenster kann nicht angezeigt werden: %s\n", reason);
    }
    terminateProcess(kExitCouldNotRun);
}

} // namespace winkvor
