#include "ui/accelerator.h"

#include "menu/codepage.h"

#include <string>

namespace winkvor {

namespace {
// Decodes the single code point that cp1252ToUtf8 gives for one byte.
char32_t codePointOf(unsigned char byte) {
    const std::string utf8 =
        cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    switch (utf8.size()) {
    case 1:
        return b(0);
    case 2:
        return static_cast<char32_t>(((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu));
    default:
        return static_cast<char32_t>(((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) |
                                     (b(2) & 0x3Fu));
    }
}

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
        return codePointOf(static_cast<unsigned char>(caption[i + 1]));
    }
    return std::nullopt;
}

bool acceleratorMatches(char32_t accelerator, char32_t typed) {
    return accelerator == typed || foldCase(accelerator) == foldCase(typed);
}

} // namespace winkvor
