#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// The program's parameters without parameter 0; counting stops at the first empty one.
using Parameters = std::vector<std::string>;

// Every option WinKvor knows (before the menu file; "/?" on Windows only). A first parameter
// that starts with "--" and is none of these is read as a menu file, with a warning.
inline constexpr std::string_view kKnownOptions[] = {
    "--help", "-h", "/?", "--version", "--terminal", "--print-label", "--"};
bool isKnownOption(std::string_view parameter);

// POSIX: argv as given, from argv[1] up to (not including) the first empty argument.
Parameters parametersFromArgv(int argc, const char* const* argv);

// The program's own parameters as its platform passes them: argv on POSIX, the raw command
// line (GetCommandLineW, as UTF-8, split by splitWindowsCommandLine) on Windows. Called
// before the window toolkit sees argv, which may remove arguments it knows.
Parameters programParameters(int argc, const char* const* argv);

// Windows: splits a raw command line (program path first) by the program's own rules.
// Outside quotes every character up to 32 separates; a quote toggles quoting and is dropped;
// an empty quoted parameter vanishes. The result includes parameter 0 and stops at the first
// empty parameter. Example: R"(kvor "my menu.dat" 30 p)" -> {kvor, my menu.dat, 30, p}.
std::vector<std::string> splitWindowsCommandLine(std::string_view raw);

} // namespace winkvor
