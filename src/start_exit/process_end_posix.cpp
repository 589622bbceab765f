#include "start_exit/process_end.h"

#include <cstdio>
#include <unistd.h>

namespace winkvor {

void terminateProcess(int exit_code, bool flush_streams) {
    if (flush_streams) {
        std::fflush(nullptr);
    }
    ::_exit(exit_code);
}

} // namespace winkvor
