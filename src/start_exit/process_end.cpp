#include "start_exit/process_end.h"

#include "start_exit/exit_codes.h"

#include "start_exit/standard_streams.h"

#include <string>

namespace winkvor {

void giveUpWithoutWindow(const char* reason) {
    if (reason != nullptr) {
        writeErrorLine(std::string("WinKvor: Das Fenster kann nicht angezeigt werden: ") + reason);
    }
    terminateProcess(kExitCouldNotRun);
}

} // namespace winkvor
