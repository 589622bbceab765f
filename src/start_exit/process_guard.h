#pragma once

#include "start_exit/exit_codes.h"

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

} // namespace winkvor
