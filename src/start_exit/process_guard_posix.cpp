#include "start_exit/process_guard.h"

#include "start_exit/process_end.h"

#include <csignal>
#include <cstdlib>

namespace winkvor {

namespace {

// The streams are not flushed: fflush is not async-signal-safe, and the signal may have come
// in the middle of a write to one of them.
extern "C" void onFatalSignal(int) {
    terminateProcess(kExitCouldNotRun, false);
}

// Signals whose default action would end the process with 128 + their number; a shell hands
// that to the calling script as a button number (SIGINT as 130, SIGPIPE as 141).
bool endsTheProcess(int signal) {
    switch (signal) {
    case SIGKILL: // cannot be caught
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
    case SIGXFSZ: // ignored below: a save beyond the file-size limit just fails
        return false;
    default:
        return true;
    }
}

} // namespace

void installFatalHandlers() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigfillset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (endsTheProcess(signal)) {
            sigaction(signal, &action, nullptr); // refused for the C library's own signals
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace winkvor
