#include "start_exit/process_end.h"

#include "start_exit/exit_codes.h"

#include <atomic>
#include <cstdio>

namespace winkvor {

namespace {
std::atomic<BeforeEndHook> before_end{nullptr};
static_assert(std::atomic<BeforeEndHook>::is_always_lock_free);
} // namespace

void setBeforeProcessEnd(BeforeEndHook hook) {
    before_end.store(hook);
}

void runBeforeProcessEnd() {
    if (const BeforeEndHook hook = before_end.exchange(nullptr)) {
        hook();
    }
}

void giveUpWithoutWindow(const char* reason) {
    if (reason != nullptr) {
        std::fprintf(stderr, "WinKvor: Das Fenster kann nicht angezeigt werden: %s\n", reason);
    }
    terminateProcess(kExitCouldNotRun);
}

} // namespace winkvor
