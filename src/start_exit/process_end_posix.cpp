#include "start_exit/process_end.h"

#include <cstdio>
#include <unistd.h>

namespace winkvor {

void terminateProcess(int exit_code, bool flush_streams) {
    runBeforeProcessEnd();
    if (flush_streams) {
        runEndRecorder(exit_code);
        std::fflush(nullptr);
    }
    ::_exit(exit_code);
}

} // namespace winkvor
