#include "start_exit/command_line.h"

namespace winkvor {

bool isKnownOption(std::string_view parameter) {
    for (const std::string_view option : kKnownOptions) {
        if (parameter == option) {
            return true;
        }
    }
    return false;
}

Parameters parametersFromArgv(int argc, const char* const* argv) {
    Parameters params;
    if (argv == nullptr) {
        return params;
    }
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg == nullptr || arg[0] == '\0') {
            break;
        }
        params.emplace_back(arg);
    }
    return params;
}

namespace {

// Blank, tab and every other code up to 32 separate parameters outside quotes. Bytes above
// 127 are characters, so the comparison is on the unsigned byte.
bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Skips separators and "" pairs in front of a parameter: an empty quoted parameter vanishes.
// Example: R"(  "" "" x)" -> stops at "x".
std::size_t skipToParameter(std::string_view line, std::size_t at) {
    for (;;) {
        while (at < line.size() && isSeparator(line[at])) {
            ++at;
        }
        if (at + 1 < line.size() && line[at] == '"' && line[at + 1] == '"') {
            at += 2;
        } else {
            return at;
        }
    }
}

} // namespace

// What "the first empty parameter" can be once "" pairs have vanished: only the end of the
// line, or a lone quote at its very end (it opens a quoted stretch with nothing in it). Any
// other quote is followed by a character that ends up in the parameter. So on a real command
// line the count never stops early; a NUL ends the line as the platform's string does.
//   R"(kvor "" menu.dat p)" -> {kvor, menu.dat, p}
//   R"(kvor menu.dat ")"    -> {kvor, menu.dat}
//   R"(kvor """ x")"        -> {kvor, " x"}   (a pair vanishes, the third quote opens)
//   R"(kvor a"b c"d)"       -> {kvor, "ab cd"}
std::vector<std::string> splitWindowsCommandLine(std::string_view raw) {
    const std::string_view line = raw.substr(0, raw.find('\0'));
    std::vector<std::string> params;
    std::size_t at = 0;
    for (;;) {
        at = skipToParameter(line, at);
        std::string param;
        bool quoted = false;
        while (at < line.size() && (quoted || !isSeparator(line[at]))) {
            if (line[at] == '"') {
                quoted = !quoted;
            } else {
                param.push_back(line[at]);
            }
            ++at;
        }
        if (param.empty()) {
            return params;
        }
        params.push_back(std::move(param));
    }
}

} // namespace winkvor
