#pragma once

#include "start_exit/command_line.h"

#include <string>

namespace winkvor {

// Whether this process's window station has a desktop that a user sees: not so over SSH, in a
// service or in a scheduled task without a logged-on user, where a window would never be seen.
bool visibleDesktop();

// Why this process's console cannot show the menu (in the user's language, for the one line
// on stderr), or
// empty when it can: it needs a console with its input and its screen.
std::string consoleProblem();

// Shows the menu in the console until the user leaves it, on a screen buffer of its own so that
// the text that was there comes back. A choice and the time-out end the process from inside; a
// close without a choice (Esc) returns, with the console given back as it was found, and the
// caller ends with exit code 0.
void runConsoleMenu(const Parameters& params);

} // namespace winkvor
