#pragma once

#include <string>

namespace winkvor::term {

// Why the terminal of `fd` cannot show the menu, or empty: an unset or unknown TERM, or a
// terminal that cannot address the cursor (TERM=dumb).
std::string terminfoProblem(int fd);

// For the current curses terminal: the strings that give it back (attributes off, mouse
// reports off, keypad off, cursor shown, alternate screen left, or the screen cleared on a
// terminal without one), with padding resolved.
std::string restoreSequence(bool mouse);

// Asks an xterm-like terminal that reports clicks to report every movement of the pointer as
// well (curses asks for clicks only). restoreSequence switches it off again.
extern const char* const kPointerMotionOn;

} // namespace winkvor::term
