#pragma once

#include <string>
#include <string_view>

namespace winkvor::test {

// Text as a UTF-16 file writes it: the byte order mark, then each code unit low byte first
// (little-endian, Notepad's "Unicode", PowerShell's redirection) or high byte first.
// Example: (u"A", true) -> "\xFF\xFE" "A\0".
inline std::string utf16File(std::u16string_view text, bool little_endian = true) {
    std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += little_endian ? low : high;
        out += little_endian ? high : low;
    }
    return out;
}

} // namespace winkvor::test
