/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. One table serves both
 * directions for the bytes 0x80..0x9F: it is indexed on the way to Unicode and searched on the way
 * back. Reading UTF-8 takes two steps in a fixed order: the length function validates a character,
 * then the decoder takes its bytes without checking them again.
 */
#include "menu/codepage.h"

#include <array>

namespace winkvor {

namespace {

// Code points of 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t cp1252CodePoint(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[static_cast<std::size_t>(byte - 0x80)];
    }
    return byte;
}

namespace {

// The lead byte carries the length and the top bits, each further byte six more bits. U+20AC takes
// the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // An estimate, not a limit: "€" needs three bytes, and the string grows if there are many such
    // characters.
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        appendUtf8(out, cp1252CodePoint(static_cast<std::uint8_t>(c)));
    }
    return out;
}

std::uint8_t windows1252Byte(char32_t code_point) {
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<std::uint8_t>(code_point);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // The undefined bytes stand in the table as themselves, such as 0x81 at index 1. Without
        // the second test U+0081 would be found there and come back as a byte instead of 0.
        if (kHighControls[i] == code_point && code_point > 0x9F) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return 0;
}

std::size_t utf8CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) {
            ++count;
        }
    }
    return count;
}

// `at` must be less than text.size(), since the lead byte is read before any length check.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte, narrowed below for four leads: E0 A0 starts at
    // U+0800, ED 9F ends at U+D7FF just before the surrogates, F0 90 starts at U+10000 and F4 8F
    // ends at U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first: it keeps byte(1) and the loop below from reading past the end
    // when a character is cut off.
    if (text.size() - at < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

char32_t utf8CodePoint(std::string_view sequence) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(sequence[i]) & 0xFF; };
    switch (sequence.size()) {
    case 1:
        return b(0);
    case 2:
        // For C3 BC this is (0x03 << 6) | 0x3C = 0xFC.
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

std::string codePointToUtf8(char32_t code_point) {
    std::string out;
    appendUtf8(out, code_point);
    return out;
}

} // namespace winkvor
