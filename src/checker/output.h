#pragma once

#include "checker/check.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// A JSON string literal for UTF-8 text; control characters and U+007F..U+009F as \u00XX.
// Example: "a\"b" -> "\"a\\\"b\"".
std::string jsonString(std::string_view utf8);

// The model exactly as read (labels as UTF-8) and the findings, as one JSON object.
std::string renderJson(const CheckReport& report);

// The overview, in the user's language: every page with a name or a non-blank label, its buttons,
// then the findings.
std::string renderText(const CheckReport& report);

// The text of --help: usage, what is checked, the exit codes. "/?" only on Windows.
std::string kvorcheckHelpText(bool windows);

// The whole program: kvorcheck [--json] MENUFILE, or --help / -h (/? on Windows), or
// --version. Returns the exit status:
// 0 no findings, 1 findings, 2 the file cannot be read or the arguments are wrong.
int runKvorcheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace winkvor
