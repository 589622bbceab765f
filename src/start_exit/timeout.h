#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace winkvor {

// Converts the time-out parameter to a signed 32-bit number, or nothing when it does not
// convert. Leading blanks (32 only), then a signed decimal in range, or "$", "x", "X", "0x",
// "0X" and up to FFFFFFFF taken as two's complement. Examples: " 30" -> 30, "$1E" -> 30,
// "$FFFFFFFF" -> -1, "30 " -> nothing, "-$10" -> nothing.
std::optional<std::int32_t> convertTimeout(std::string_view text);

} // namespace winkvor
