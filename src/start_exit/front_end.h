#pragma once

#include "start_exit/command_line.h"

namespace winkvor {

// Where the menu is shown: in a window, or on the controlling terminal. Neither: no display
// and no terminal. WindowProgramMissing: a display, but the window program is not installed
// and there is no terminal either.
enum class FrontEnd { Window, Terminal, Neither, WindowProgramMissing };

// "--terminal" as the first parameter asks for the terminal and is taken out; "--" before it
// ends the options, so {"--", "--terminal"} names a menu file. {"--terminal", "m.dat"} -> true,
// {"m.dat"}.
bool takeTerminalOption(Parameters& params);

// The option always means the terminal. Without it the window is used where a display is set
// and the window program is there; else the controlling terminal, if there is one; else
// neither, and the caller says why (no display, or no window program to show one).
FrontEnd chooseFrontEnd(bool terminal_option, bool display_set, bool controlling_terminal,
                        bool window_program);

} // namespace winkvor
