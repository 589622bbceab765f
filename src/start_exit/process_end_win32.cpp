#include "start_exit/process_end.h"

#include "start_exit/state_file_io.h"

#include <cstdio>

#include <windows.h>

namespace winkvor {

// TerminateProcess keeps the full 32-bit code (1001 arrives as 1001 in cmd) and runs no
// library shutdown code that could still fail and change it.
void terminateProcess(int exit_code, bool flush_streams) {
    removeUnfinishedSave(); // an end while another thread saves leaves no temporary file
    runBeforeProcessEnd();
    if (flush_streams) {
        std::fflush(nullptr);
    }
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exit_code));
    for (;;) {
        Sleep(INFINITE);
    }
}

} // namespace winkvor
