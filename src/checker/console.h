#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// The command-line arguments after the program name, as UTF-8: argv on POSIX, the wide
// command line on Windows (argv there is in the ANSI code page and loses other characters).
std::vector<std::string> consoleArguments(int argc, char** argv);

enum class OutputResult {
    Written,
    ReaderGone, // the reading end of a pipe was closed ("kvorcheck m.dat | head -0")
    Failed,
};

// Writes UTF-8 text with "\n" line ends to standard output. A console gets it as characters,
// so that umlauts show whatever its code page (WriteConsoleW on Windows); a file or a pipe
// gets the UTF-8 bytes (with CR LF on Windows). A reader that has gone never ends the
// process by a signal: the call says so instead.
OutputResult writeStandardOutput(std::string_view utf8);

// The same for standard error; there is nobody to tell when it fails.
void writeStandardError(std::string_view utf8);

} // namespace winkvor
