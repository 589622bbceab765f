#include "start_exit/process_guard.h"

#include "start_exit/process_end.h"

#include <csignal>
#include <cstdlib>

namespace winkvor {

namespace {

volatile std::sig_atomic_t armed = 0;
bool registered = false;

// A library that calls exit() ends the process without a choice.
void endUnchosen() {
    if (armed != 0) {
        terminateProcess(kExitCouldNotRun);
    }
}

} // namespace

void installProcessGuard() {
    if (!registered) {
        registered = std::atexit(endUnchosen) == 0;
    }
    armed = 1;
    installFatalHandlers();
}

void disarmProcessGuard() {
    armed = 0;
}

} // namespace winkvor
