#pragma once

#include "start_exit/command_line.h"

#include <string>

namespace winkvor {

// Where the menu is shown: in a window, or on the controlling terminal. Neither: no display
// and no terminal. WindowProgramMissing: a display, but the window program is not installed
// and there is no terminal either.
enum class FrontEnd { Window, Terminal, Neither, WindowProgramMissing };

// The options that stand before the menu file, in any order, each taken out: "--terminal"
// asks for the terminal, "--print-label" for the chosen button's label on stdout. "--" before
// them ends the options, so {"--", "--terminal"} names a menu file.
// {"--print-label", "--terminal", "m.dat"} -> both, {"m.dat"}.
struct ProgramOptions {
    bool terminal = false;
    bool print_label = false;
    friend bool operator==(const ProgramOptions&, const ProgramOptions&) = default;
};
ProgramOptions takeProgramOptions(Parameters& params);

// The option always means the terminal. Without it the window is used where a display is set
// and the window program is there; else the controlling terminal, if there is one; else
// neither, and the caller says why (no display, or no window program to show one).
FrontEnd chooseFrontEnd(bool terminal_option, bool display_set, bool controlling_terminal,
                        bool window_program);

// On Windows the same rule with the window station's desktop for the display and the console
// for the terminal: the window where the desktop is visible, else the console menu where the
// program has a console (WinKvor.com; WinKvor.exe has none), else neither. "--terminal" asks for
// the console. A window that nobody would see is never shown.
inline FrontEnd chooseWindowsFrontEnd(bool terminal_option, bool visible_desktop, bool console) {
    return chooseFrontEnd(terminal_option, visible_desktop, console, true);
}

// The line on stderr when the terminal cannot show the menu: with a display set, only the
// terminal was asked for, unless the window program is missing (then its package is named);
// without one, neither the window nor the terminal can show it.
std::string terminalProblemLine(bool display_set, bool window_program_missing,
                                const std::string& window_package, const std::string& problem);

} // namespace winkvor
