// Feeds arbitrary bytes to the Windows command-line splitter and the time-out conversion.
// The splitter must give non-empty parameters without quotes that split the same way again
// when each is quoted; the conversion must agree with a strtoll/strtoull-based reference.
#include "start_exit/command_line.h"
#include "start_exit/timeout.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool isDecimal(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool allOf(std::string_view s, bool (*pred)(char)) {
    for (const char c : s) {
        if (!pred(c)) {
            return false;
        }
    }
    return !s.empty();
}

// Blanks, then [+-]digits or ($|x|X|0x|0X)hexdigits, judged by the C library.
// "0x" is tried before the decimal form, so "0x1E" is hexadecimal.
std::optional<std::int32_t> referenceTimeout(std::string text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return std::nullopt;
    }
    text.erase(0, start);
    std::string_view rest = text;
    std::size_t prefix = 0;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        prefix = 2;
    } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        prefix = 1;
    }
    if (prefix > 0) {
        const std::string digits(rest.substr(prefix));
        if (!allOf(digits, isHex)) {
            return std::nullopt;
        }
        errno = 0;
        const unsigned long long value = std::strtoull(digits.c_str(), nullptr, 16);
        if (errno == ERANGE || value > 0xFFFFFFFFull) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    const std::string_view digits =
        (rest.starts_with('+') || rest.starts_with('-')) ? rest.substr(1) : rest;
    if (!allOf(digits, isDecimal)) {
        return std::nullopt;
    }
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void checkSplit(std::string_view line) {
    const std::vector<std::string> params = winkvor::splitWindowsCommandLine(line);
    std::string requoted;
    for (const std::string& p : params) {
        if (p.empty() || p.find('"') != std::string::npos || p.find('\0') != std::string::npos) {
            std::abort();
        }
        requoted += " \"" + p + "\"";
    }
    if (winkvor::splitWindowsCommandLine(requoted) != params) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkSplit(text);
    // A command-line parameter holds no NUL; past one the C library would stop reading.
    if (text.find('\0') == std::string::npos &&
        winkvor::convertTimeout(text) != referenceTimeout(text)) {
        std::abort();
    }
    return 0;
}
