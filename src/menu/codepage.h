#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace winkvor {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value.
// Example: "Gr\xFC\xDFe \x80" -> "Grüße €".
std::string cp1252ToUtf8(std::string_view bytes);

// The Unicode code point of one Windows-1252 byte, with the same rule for the undefined five.
char32_t cp1252CodePoint(std::uint8_t byte);

// The Windows-1252 byte of a Unicode character, or 0 when the code page lacks it. The C1
// controls U+0080..U+009F are no characters of it either. Example: U+20AC '€' -> 0x80.
std::uint8_t windows1252Byte(char32_t code_point);

// How many code points a UTF-8 text holds: every byte that is not a continuation byte starts
// one. Example: "Menü.dat" -> 8.
std::size_t utf8CodePointCount(std::string_view utf8);

// The length of the well-formed UTF-8 character that starts at `at` (1 for ASCII), or 0 for
// a byte that starts none: shortest form only, no surrogates, nothing above U+10FFFF.
// Example: ("a\xC3\xBC", 1) -> 2; ("\xC3(", 0) -> 0; ("\xE0\x80\x80", 0) -> 0 (overlong).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// The code point of one well-formed UTF-8 character, `sequence` being exactly as long as
// utf8SequenceLength measured it. Example: "\xC3\xBC" -> U+00FC 'ü'.
char32_t utf8CodePoint(std::string_view sequence);

// One code point (up to U+10FFFF) as UTF-8. Example: U+1F600 -> "\xF0\x9F\x98\x80".
std::string codePointToUtf8(char32_t code_point);

// The seven German letters of the DOS code page become their Windows-1252 bytes
// (0x84 -> 0xE4 'ä', 0xE1 -> 0xDF 'ß', ...); every other byte stays as it is.
constexpr std::uint8_t dosLetterToWindows1252(std::uint8_t byte) {
    switch (byte) {
    case 0x84:
        return 0xE4;
    case 0x8E:
        return 0xC4;
    case 0x94:
        return 0xF6;
    case 0x99:
        return 0xD6;
    case 0x81:
        return 0xFC;
    case 0x9A:
        return 0xDC;
    case 0xE1:
        return 0xDF;
    default:
        return byte;
    }
}

} // namespace winkvor
