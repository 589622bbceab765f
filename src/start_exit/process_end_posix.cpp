#include "start_exit/process_end.h"

#include "start_exit/state_file_io.h"

#include <cstdio>
#include <unistd.h>

namespace winkvor {

void terminateProcess(int exit_code, bool flush_streams) {
    removeUnfinishedSave(); // an end while another thread saves leaves no temporary file
    runBeforeProcessEnd();
    if (flush_streams) {
        std::fflush(nullptr);
    }
    ::_exit(exit_code);
}

} // namespace winkvor
