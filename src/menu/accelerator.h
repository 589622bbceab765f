#pragma once

#include <optional>
#include <string_view>

namespace winkvor {

// The accelerator of a Windows-1252 caption: the character after the first lone "&", as a
// Unicode code point. "&Word" -> 'W', "Fish && Chips" -> none, "A&&B&c" -> 'c'.
std::optional<char32_t> acceleratorOf(std::string_view caption);

// Whether a typed character matches an accelerator, ignoring case ("w" matches "W", "ä" "Ä").
bool acceleratorMatches(char32_t accelerator, char32_t typed);

} // namespace winkvor
