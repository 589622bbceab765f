#include "start_exit/process_guard.h"

#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "text/translate.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <new>

namespace winkvor {

namespace {

volatile std::sig_atomic_t armed = 0;
bool registered = false;

// A library that calls exit() ends the process without a choice.
void endUnchosen() {
    if (armed != 0) {
        endByFault(tr("eine Bibliothek hat das Programm beendet"));
    }
}

// An exception nobody caught (std::bad_alloc where memory is short) would end through abort,
// after two lines of the C++ library's own; it ends with the program's one line instead.
[[noreturn]] void endUncaught() {
    const char* reason = tr("ein unerwarteter Fehler");
    try {
        if (const std::exception_ptr uncaught = std::current_exception()) {
            std::rethrow_exception(uncaught);
        }
    } catch (const std::bad_alloc&) {
        reason = tr("zu wenig Speicher");
    } catch (...) {
    }
    endByFault(reason);
}

} // namespace

void installProcessGuard() {
    if (!registered) {
        registered = std::atexit(endUnchosen) == 0;
    }
    std::set_terminate(endUncaught);
    text::language(); // chosen now: the crash lines are looked up in a signal handler
    noEndYet();
    armed = 1;
    installFatalHandlers();
}

void disarmProcessGuard() {
    armed = 0;
}

} // namespace winkvor
