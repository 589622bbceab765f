#pragma once

#include <string>

namespace winkvor::term {

// Remembers the terminal's modes as found, before curses changes them.
bool saveTerminalModes(int fd);
// The strings that undo what curses set up (alternate screen, cursor, keypad, mouse), written
// out before the saved modes come back.
void setRestoreSequence(const std::string& sequence);
// Gives the terminal back: async-signal-safe, so the process guard may run it from a signal
// handler through the before-end hook; runs once.
void restoreTerminal();

} // namespace winkvor::term
