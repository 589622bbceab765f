#include "start_exit/process_guard.h"

#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/watchdog.h"
#include "text/translate.h"

#include <csignal>
#include <cstdlib>

#include <windows.h>

namespace winkvor {

namespace {

// abort() and a failed assertion would end with 3, a button number.
extern "C" void onCrash(int signal) {
    switch (signal) {
    case SIGSEGV:
        endByFault(tr("Absturz durch einen Speicherzugriffsfehler"));
    case SIGILL:
        endByFault(tr("Absturz durch einen ungültigen Maschinenbefehl"));
    case SIGFPE:
        endByFault(tr("Absturz durch einen Rechenfehler"));
    default:
        endByFault(tr("Absturz durch einen Programmabbruch"));
    }
}

extern "C" void onTerminate(int) {
    endOnRequestFromElsewhere(watchdog::kEndPatience);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS*) {
    endByFault(tr("Absturz durch eine unbehandelte Ausnahme"));
}

// Ctrl+C, Ctrl+Break or the console closed would end the program with a code of Windows'
// (Ctrl+C as 0xC000013A). Windows calls this on a thread of its own, so it waits for a choice
// that is being saved, as the watchdog does: the exit code and the saved record never belong to
// two different ends.
BOOL WINAPI onConsoleControl(DWORD) {
    endOnRequestFromElsewhere(watchdog::kEndPatience);
}

} // namespace

std::uint64_t holdEndRequests() {
    return 0;
}

void releaseEndRequests(std::uint64_t) {}

void installFatalHandlers() {
    // No dialog box: a crash must end the process, not wait for somebody to click.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(onUnhandledException);
    std::signal(SIGABRT, onCrash);
    std::signal(SIGSEGV, onCrash);
    std::signal(SIGILL, onCrash);
    std::signal(SIGFPE, onCrash);
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

} // namespace winkvor
