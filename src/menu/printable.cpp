/*
 * Copies a name unit by unit, a unit being one UTF-8 sequence or a single stray byte, and
 * substitutes those a terminal would act on.
 */
#include "menu/printable.h"

#include "menu/codepage.h"

#include <cstdint>

namespace winkvor {

namespace {

bool actsOnTerminal(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x200E || cp == 0x200F ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

void appendHex(std::string& out, std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        // Where char is signed, a byte above 127 would otherwise give a negative index into kHex.
        const auto b = static_cast<std::uint8_t>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

} // namespace

std::string printableFileName(std::string_view name, Unprintable how) {
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t length = utf8SequenceLength(name, i);
        // Length 0 still takes one byte, so the loop advances and decoding resumes at the next
        // byte.
        const std::string_view unit = name.substr(i, length == 0 ? 1 : length);
        i += unit.size();
        if (length != 0 && !actsOnTerminal(utf8CodePoint(unit))) {
            out.append(unit);
        } else if (how == Unprintable::QuestionMark) {
            out += '?';
        } else {
            // U+200E becomes \xE2\x80\x8E here, but a single "?" above.
            appendHex(out, unit);
        }
    }
    return out;
}

} // namespace winkvor
