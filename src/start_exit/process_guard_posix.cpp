#include "start_exit/process_guard.h"

#include "start_exit/process_end.h"
#include "text/translate.h"

#include <csignal>
#include <cstdlib>

namespace winkvor {

namespace {

// What a crash is called in the line it leaves; null for the signals that end the process on
// somebody's request (SIGTERM, SIGHUP, SIGINT, ...), which end without a line.
const char* crashName(int signal) {
    switch (signal) {
    case SIGSEGV:
        return tr("Absturz durch einen Speicherzugriffsfehler (SIGSEGV)");
    case SIGBUS:
        return tr("Absturz durch einen Busfehler (SIGBUS)");
    case SIGILL:
        return tr("Absturz durch einen ungültigen Maschinenbefehl (SIGILL)");
    case SIGFPE:
        return tr("Absturz durch einen Rechenfehler (SIGFPE)");
    case SIGABRT:
        return tr("Absturz durch einen Programmabbruch (SIGABRT)");
    case SIGSYS:
        return tr("Absturz durch einen unerlaubten Systemaufruf (SIGSYS)");
    case SIGTRAP:
        return tr("Absturz an einem Haltepunkt (SIGTRAP)");
    default:
        return nullptr;
    }
}

extern "C" void onFatalSignal(int signal) {
    if (const char* crash = crashName(signal)) {
        endByFault(crash);
    }
    terminateProcess(kExitCouldNotRun, false);
}

// A crash by stack overflow leaves no stack for the handler: it runs on a stack of its own.
void giveHandlersAStack() {
    static char stack[64 * 1024];
    stack_t handler_stack{};
    handler_stack.ss_sp = stack;
    handler_stack.ss_size = sizeof stack;
    sigaltstack(&handler_stack, nullptr);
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
    giveHandlersAStack();
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigfillset(&action.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (endsTheProcess(signal)) {
            sigaction(signal, &action, nullptr); // refused for the C library's own signals
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace winkvor
