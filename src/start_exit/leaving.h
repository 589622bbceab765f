#pragma once

#include "start_exit/exit_codes.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"

#include <string>

namespace winkvor {

// Ends the process at once with the code. Tests install a handler that records the code
// (and may throw to unwind); the default ends the process without running destructors.
using ProcessEnder = void (*)(int exit_code);
void setProcessEnder(ProcessEnder ender);
void endProcess(int exit_code);

// What the program needs to end: the start-up result, the state record and where it lives.
struct Leaving {
    const StartupResult& startup;
    StateRecord& state;
    std::string state_path = kStateFileName;

    // Saves the program number and ends the process with it; ignored in error mode. A number
    // that could not be saved is named in one line on stderr.
    void choose(int page_index, int position);
    // Saves last number 0 (not in error mode); the caller then lets the window close.
    void closeQuery();
    // Saves last number 1001 and ends the process with 1001.
    void timeoutExpired();
};

} // namespace winkvor
