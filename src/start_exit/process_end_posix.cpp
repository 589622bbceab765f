#include "start_exit/process_end.h"

#include <cstdio>
#include <unistd.h>

namespace winkvor {

void terminateProcess(int exit_code) {
    runBeforeProcessEnd();
    std::fflush(nullptr);
    ::_exit(exit_code);
}

} // namespace winkvor
