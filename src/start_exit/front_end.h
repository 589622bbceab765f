#pragma once

#include "start_exit/command_line.h"

#include <string>

namespace winkvor {

// Where the menu is shown: in a window, or on the controlling terminal.
enum class FrontEnd { Window, Terminal, Neither };

// "--terminal" as the first parameter asks for the terminal and is taken out; "--" before it
// ends the options, so {"--", "--terminal"} names a menu file. {"--terminal", "m.dat"} -> true,
// {"m.dat"}.
bool takeTerminalOption(Parameters& params);

// The option always means the terminal. Without it the window is used where a display is set;
// with no display, the controlling terminal, if there is one; else neither.
FrontEnd chooseFrontEnd(bool terminal_option, bool display_set, bool controlling_terminal);

// The line on stderr when the terminal cannot show the menu: with a display set, only the
// terminal was asked for; without one, neither the window nor the terminal can show it.
std::string terminalProblemLine(bool display_set, const std::string& problem);

} // namespace winkvor
