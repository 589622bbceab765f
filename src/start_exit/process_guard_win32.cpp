#include "start_exit/process_guard.h"

#include "start_exit/process_end.h"

#include <csignal>
#include <cstdlib>

#include <windows.h>

namespace winkvor {

namespace {

// abort() and a failed assertion would end with 3, a button number.
extern "C" void onAbort(int) {
    terminateProcess(kExitCouldNotRun);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS*) {
    terminateProcess(kExitCouldNotRun);
}

// Ctrl+C or Ctrl+Break in a console the program shares would end it with a code of Windows'.
BOOL WINAPI onConsoleControl(DWORD) {
    terminateProcess(kExitCouldNotRun);
}

} // namespace

void installFatalHandlers() {
    // No dialog box: a crash must end the process, not wait for somebody to click.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(onUnhandledException);
    std::signal(SIGABRT, onAbort);
    std::signal(SIGSEGV, onAbort);
    std::signal(SIGILL, onAbort);
    std::signal(SIGFPE, onAbort);
    std::signal(SIGTERM, onAbort);
    std::signal(SIGINT, onAbort);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

} // namespace winkvor
