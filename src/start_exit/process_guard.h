#pragma once

#include "start_exit/exit_codes.h"

#include <cstdint>

namespace winkvor {

// A calling script takes any exit status from 1 to 200 for a choice, so the program must not end
// with one by accident: a library that calls exit(1) (Qt does when the X server goes away), or a
// crash or kill signal, which a shell reports as 128 + the signal number (139 for a segfault).
// The guard turns every such end into exit status 255. A choice ends through endProcess, which
// it does not see; a normal end of main disarms it first.
void installProcessGuard();
void disarmProcessGuard();

// The platform's part of installProcessGuard: signals, crashes and the like end with 255.
void installFatalHandlers();

// A thread that saves the record of an end holds off the requests to end from outside (SIGTERM,
// SIGINT, SIGHUP and the like) until the process ends: the process then ends with the saved
// end's code, never with 255 after the record was written. A request meanwhile goes to another
// thread or waits. Returns what releaseEndRequests needs to give the thread back the signals
// it held off here (an end after which the program goes on: a close). Nothing to hold on
// Windows, where such requests come on a thread of their own.
std::uint64_t holdEndRequests();
void releaseEndRequests(std::uint64_t held);

} // namespace winkvor
