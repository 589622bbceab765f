#pragma once

#include <string>
#include <vector>

namespace winkvor {

// The command-line arguments after the program name, as UTF-8: argv on POSIX, the wide
// command line on Windows (argv there is in the ANSI code page and loses other characters).
std::vector<std::string> consoleArguments(int argc, char** argv);

// Makes a console that standard output goes to show UTF-8 text as such.
void prepareConsoleOutput();

} // namespace winkvor
