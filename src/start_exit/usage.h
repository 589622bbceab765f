#pragma once

#include "start_exit/command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// What the first parameter asks for instead of a menu.
enum class UsageRequest { None, Help, Version };

// "--help" and "-h" (and "/?" where the platform is Windows) ask for the help text,
// "--version" for the version; only as the first parameter, since a batch file's later
// parameters are the time-out and the preselect flag. Every other parameter stays a menu file.
UsageRequest usageRequest(const Parameters& params, bool windows);

// A first parameter "--" is dropped, so that a menu file named like an option can follow.
// Example: {"--", "--help", "p"} -> {"--help", "p"}.
Parameters withoutOptionEnd(Parameters params);

// The texts in the chosen language, UTF-8 with "\n" line ends.
std::string helpText(bool windows);
std::string versionText();

// Shows a text where the platform's user expects it (usage_output_*.cpp): on stdout on POSIX;
// on Windows in the console of the caller, else in a small window. False when it could not.
bool showUsageText(std::string_view text);

// One line each for the parameters WinKvor reads past without a word, in the chosen language,
// without a line end: a first parameter that starts with "--" and is no option (unless
// `after_option_end`), a second that is neither a number of seconds nor "p", a third that is
// not "p", and every parameter after the third. What WinKvor does with them stays the same.
// Example: {"menu.dat", "p", "30"} -> the line that the third parameter is not "p".
std::vector<std::string> ignoredParameterLines(const Parameters& params, bool after_option_end);

// Answers --help and --version before anything else starts (no window, no toolkit) and then
// gives the exit code: 0, or 255 when the text could not be written. Otherwise nothing, and
// `params` holds the parameters for the menu, without a leading "--".
std::optional<int> answerUsageRequest(Parameters& params);

} // namespace winkvor
