#include "menu/accelerator.h"

#include "menu/codepage.h"

#include <cstdint>

namespace winkvor {

namespace {
// Lower case for every letter Windows-1252 can hold; independent of the process locale.
char32_t foldCase(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    switch (c) {
    case 0x160: // Š
    case 0x152: // Œ
    case 0x17D: // Ž
        return c + 1;
    case 0x178: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}
} // namespace

std::optional<char32_t> acceleratorOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i; // "&&" is a literal "&"
            continue;
        }
        return cp1252CodePoint(static_cast<std::uint8_t>(caption[i + 1]));
    }
    return std::nullopt;
}

bool acceleratorMatches(char32_t accelerator, char32_t typed) {
    return accelerator == typed || foldCase(accelerator) == foldCase(typed);
}

} // namespace winkvor
