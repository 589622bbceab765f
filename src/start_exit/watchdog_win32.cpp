#include "start_exit/running_clock.h"
#include "start_exit/watchdog.h"

#include <windows.h>

namespace winkvor::watchdog {

namespace {

void (*thread_body)() = nullptr;

DWORD WINAPI runBody(LPVOID) {
    thread_body();
    return 0;
}

} // namespace

// A small stack, so that the thread starts where memory is short.
bool startThread(void (*body)()) {
    thread_body = body;
    HANDLE thread = CreateThread(nullptr, 256 * 1024, runBody, nullptr,
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) {
        return false;
    }
    CloseHandle(thread);
    return true;
}

} // namespace winkvor::watchdog

namespace winkvor::running_clock {

// Windows stops no process by job control.
bool watchResumes() {
    return false;
}

} // namespace winkvor::running_clock
