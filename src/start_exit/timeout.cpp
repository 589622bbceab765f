#include "start_exit/timeout.h"

#include <cstdint>

namespace winkvor {

namespace {

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads one or more digits up to the end of the text; fails on anything else or on a value
// above the limit. Leading zeros keep the value at 0, so they never count towards the range.
// Example: ("0001E", 16, 0xFFFFFFFF) -> 30.
std::optional<std::uint64_t> parseDigits(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int d = digitValue(c, base);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

// The hexadecimal prefixes; they are looked for before the decimal form, so "0x1E" is not
// read as a decimal 0 followed by junk. Example: "$1E" -> "1E".
std::optional<std::string_view> afterHexPrefix(std::string_view text) {
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            return text.substr(prefix.size());
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> convertTimeout(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(start);

    if (const auto hex = afterHexPrefix(text)) {
        const auto value = parseDigits(*hex, 16, 0xFFFFFFFFu);
        if (!value) {
            return std::nullopt;
        }
        // 80000000..FFFFFFFF are the negative numbers of 32-bit two's complement.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }

    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto value = parseDigits(text, 10, limit);
    if (!value) {
        return std::nullopt;
    }
    const auto magnitude = static_cast<std::int64_t>(*value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace winkvor
