#pragma once

#include <string>

namespace winkvor::term {

// Why the terminal of `fd` cannot show the menu, or empty: an unset or unknown TERM, or a
// terminal that cannot address the cursor (TERM=dumb).
std::string terminfoProblem(int fd);

// For the current curses terminal: the strings that give it back (attributes off, bracketed
// paste off, mouse reports off, keypad off, cursor shown, alternate screen left, or the screen
// cleared on a terminal without one), with padding resolved.
std::string restoreSequence(bool mouse);

// The terminal of `fd` as its description says, read before curses starts: whether it reports
// the mouse (it names the key a mouse report starts with), and the strings of restoreSequence.
struct TerminalDescription {
    bool mouse = false;
    std::string restore;
};
TerminalDescription describeTerminal(int fd);

// What the menu asks of the terminal after curses has set it up, and again after a stop by
// job control: with `full`, the alternate screen and the hidden cursor as curses set them;
// bracketed paste, so that a paste reads as one and chooses nothing; with `mouse`, the mouse
// reports: presses, releases and every movement of the pointer (pointing at a button shows its
// number, and a moving mouse starts the time-out again), in the extended form. restoreSequence
// undoes all of it.
std::string startSequence(bool full, bool mouse);

} // namespace winkvor::term
