#include "start_exit/process_end.h"

#include "start_exit/exit_codes.h"

#include "start_exit/standard_streams.h"

#include <atomic>
#include <string>

namespace winkvor {

namespace {
std::atomic<BeforeEndHook> before_end{nullptr};
static_assert(std::atomic<BeforeEndHook>::is_always_lock_free);
} // namespace

void setBeforeProcessEnd(BeforeEndHook hook) {
    before_end.store(hook);
}

void runBeforeProcessEnd() {
    if (const BeforeEndHook hook = before_end.load()) {
        hook();
    }
}

void giveUpWithoutWindow(const char* reason) {
    if (reason != nullptr) {
        writeErrorLine(std::string("WinKvor: Das Fenster kann nicht angezeigt werden: ") + reason);
    }
    terminateProcess(kExitCouldNotRun);
}

} // namespace winkvor
