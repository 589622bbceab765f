#pragma once

#include <string>

namespace winkvor::term {

// Lets output stopped with Ctrl+S (or by tcflow) go on, and switches flow control off, so that
// Ctrl+S cannot stop it again; async-signal-safe.
void resumeOutput(int fd);
// Remembers the terminal's modes as found, before curses changes them.
bool saveTerminalModes(int fd);
// The strings that undo what the menu set up (alternate screen, cursor, keypad, mouse), written
// out before the saved modes come back.
void setRestoreSequence(const std::string& sequence);
// Gives the terminal back: async-signal-safe, so the process guard may run it from a signal
// handler through the before-end hook. Output stopped with Ctrl+S is resumed first, and no
// write waits for ever. Whoever calls it first gives the terminal back completely; a second
// call while the first is still under way (a signal racing the end) does it all again, since
// the first may never finish; after a completed one it does nothing.
void restoreTerminal();
// Gives the terminal back for a stop by job control (Ctrl+Z), without counting as the end;
// async-signal-safe.
void suspendTerminal();

} // namespace winkvor::term
