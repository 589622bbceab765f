#include "start_exit/process_guard.h"

#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/watchdog.h"
#include "text/translate.h"

#include <csignal>
#include <cstdlib>

#include <pthread.h>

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
    // Somebody asked the program to end: with 255, or, when a choice is being saved, with the
    // choice once its record is written.
    endOnRequestFromElsewhere(watchdog::kEndPatience);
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

// The signals that ask the program to end, as opposed to the crashes, which cannot wait.
sigset_t endRequests() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal = 1; signal < NSIG && signal <= 64; ++signal) {
        if (endsTheProcess(signal) && crashName(signal) == nullptr) {
            sigaddset(&set, signal);
        }
    }
    return set;
}

} // namespace

std::uint64_t holdEndRequests() {
    const sigset_t requests = endRequests();
    sigset_t before;
    if (pthread_sigmask(SIG_BLOCK, &requests, &before) != 0) {
        return 0;
    }
    std::uint64_t held = 0;
    for (int signal = 1; signal < NSIG && signal <= 64; ++signal) {
        if (sigismember(&requests, signal) == 1 && sigismember(&before, signal) == 0) {
            held |= std::uint64_t{1} << (signal - 1);
        }
    }
    return held;
}

void releaseEndRequests(std::uint64_t held) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal = 1; signal < NSIG && signal <= 64; ++signal) {
        if ((held >> (signal - 1) & 1U) != 0) {
            sigaddset(&set, signal);
        }
    }
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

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
