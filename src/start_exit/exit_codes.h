#pragma once

// Every exit code the program ends with. A calling script branches on them; 1..200 must mean a
// button the user chose and nothing else.
namespace winkvor {

// Closed without a choice (Esc, the close box, ">ESC<"), and the error window.
constexpr int kExitNoChoice = 0;
// A chosen button: its program number, (page index x 10) + position.
constexpr int kExitFirstButton = 1;
constexpr int kExitLastButton = 200;
// The time-out ran out. A POSIX shell sees it modulo 256, as 233.
constexpr int kExitTimeout = 1001;
// The program could not run: no display, a signal, a crash, a toolkit that gave up.
constexpr int kExitCouldNotRun = 255;

} // namespace winkvor
