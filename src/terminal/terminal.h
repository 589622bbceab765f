#pragma once

#include "start_exit/command_line.h"

#include <string>

namespace winkvor {

// Why the controlling terminal cannot show the menu (in the user's language, for the one line on
// stderr), or
// empty when it can: it needs /dev/tty and a TERM whose description addresses the cursor.
std::string terminalProblem();

// Shows the menu on the controlling terminal until the user leaves it. A choice and the
// time-out end the process from inside; a close without a choice (Esc) returns, with the
// terminal given back, and the caller ends with exit code 0.
void runTerminalMenu(const Parameters& params);

} // namespace winkvor
