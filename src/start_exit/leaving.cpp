#include "start_exit/leaving.h"

#include "menu/menu_model.h"
#include "start_exit/process_end.h"

#include <cstdio>

namespace winkvor {

namespace {

// A choice ends the program "at once".
void endNow(int exit_code) {
    terminateProcess(exit_code);
}

ProcessEnder current_ender = endNow;

} // namespace

void setProcessEnder(ProcessEnder ender) {
    current_ender = ender != nullptr ? ender : endNow;
}

void endProcess(int exit_code) {
    current_ender(exit_code);
}

void Leaving::choose(int page_index, int position) {
    if (startup.error_code != 0) {
        return;
    }
    // A page or position outside the window's range is a caller's mistake; ending with a
    // number the user never saw would send the calling script down the wrong branch.
    if (page_index < 0 || page_index >= kGroupCount || position < 1 ||
        position > kPositionsPerGroup) {
        return;
    }
    const int number = programNumber(page_index, position);
    state.last_number = number;
    // A failed save does not change the exit code; the caller's script learns of it on stderr.
    if (!saveState(state, state_path)) {
        std::fprintf(stderr, "WinKvor: Die Wahl %d konnte nicht in \"%s\" gespeichert werden.\n",
                     number, state_path.c_str());
        std::fflush(stderr);
    }
    endProcess(number);
}

void Leaving::closeQuery() {
    // In error mode the saved style, on-top setting and last choice survive a mistyped call.
    if (startup.error_code != 0) {
        return;
    }
    state.last_number = 0;
    saveState(state, state_path);
}

void Leaving::timeoutExpired() {
    if (startup.error_code != 0) {
        return;
    }
    state.last_number = kExitTimeout;
    saveState(state, state_path);
    endProcess(kExitTimeout);
}

} // namespace winkvor
