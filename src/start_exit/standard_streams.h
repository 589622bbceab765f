#pragma once

#include <string_view>

namespace winkvor {

// A caller may start the program with a standard stream closed (`2>&-`). The next file or
// socket opened would then get that descriptor, and a line meant for stderr would go into the
// menu file or the X connection. Called first in main, before anything opens a file: every
// closed stream among 0, 1 and 2 is opened on the null device (POSIX; Windows hands a missing
// stream no descriptor that a later file could take, so nothing is done there).
void openClosedStandardStreams();

// The window toolkit and the libraries under it (fontconfig, GLib) write messages of their own
// straight to stderr, which the calling script reads; where memory runs out, several of them.
// From this call on they go to the null device, and stderr receives the program's own lines
// (writeErrorLine) only. POSIX; on Windows nothing changes.
void keepStderrForOwnLines();

// Writes one line, `head` followed by `tail` (a "\n" is added), to stderr at once, without the
// C library's buffer or lock and without taking memory, so that any thread and, on POSIX, a
// signal handler may call it, also where memory has run out. Skipped when the process has no
// stderr.
void writeErrorLine(std::string_view head, std::string_view tail = {});

// While the terminal or console menu covers the terminal or console that stderr writes to, a
// line written there would vanish with the menu's screen: lines are held from here on (on
// Windows only while stderr is a console) ...
void holdErrorLines();
// ... and written once the terminal or console is given back; async-signal-safe on POSIX, so
// that it may run on the way out of any end. Writes what was held once.
void releaseErrorLines();

} // namespace winkvor
