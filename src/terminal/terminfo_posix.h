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

} // namespace winkvor::term
