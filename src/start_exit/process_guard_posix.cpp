#include "start_exit/process_guard.h"

#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include <unistd.h>

namespace winkvor {

namespace {

volatile std::sig_atomic_t armed = 0;
bool registered = false;

void endUnchosen() {
    if (armed != 0) {
        std::_Exit(kNoChoiceExitCode);
    }
}

extern "C" void onFatalSignal(int) {
    ::_exit(kNoChoiceExitCode);
}

} // namespace

void installProcessGuard() {
    if (!registered) {
        registered = std::atexit(endUnchosen) == 0;
    }
    armed = 1;
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void disarmProcessGuard() {
    armed = 0;
}

} // namespace winkvor
