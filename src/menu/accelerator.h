#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor {

// A caption as the window draws it; the one reading of "&" in the program. "&x" shows "x"
// underlined, and the first such character is the caption's key; "&&" shows one "&"; a lone "&"
// shows nothing, before a blank it underlines the blank, at the end it underlines nothing.
// Example: "A&&B&c" -> text "A&Bc", underline 3, key 'c'.
template <typename Char> struct MarkedCaption {
    std::basic_string<Char> text; // as shown, without the marks
    int underline = -1;           // index into text, or -1
    // Where each lone "&" stood: the index into text of the character after it, text.size()
    // for one at the end.
    std::vector<std::size_t> lone_marks;

    std::optional<Char> key() const {
        if (underline < 0) {
            return std::nullopt;
        }
        return text[static_cast<std::size_t>(underline)];
    }
};

// For bytes (Windows-1252, or UTF-8: "&" and a blank are never part of a longer character there)
// and for code points.
MarkedCaption<char> markedCaption(std::string_view caption);
MarkedCaption<char32_t> markedCaption(std::u32string_view caption);

// A text that a caption shows as it is: every "&" doubled. "Menü & Co" -> "Menü && Co".
std::string withAmpersandsDoubled(std::string_view text);

// The accelerator of a Windows-1252 caption: the character after the first lone "&", as a
// Unicode code point. "&Word" -> 'W', "Fish && Chips" -> none, "A&&B&c" -> 'c'.
std::optional<char32_t> acceleratorOf(std::string_view caption);

// A Windows-1252 label as a person reads it, in UTF-8: without the "&" marks and without the
// blanks at its end. "  &Beenden     " -> "  Beenden", "Fish && Chips" -> "Fish & Chips".
std::string shownText(std::string_view caption);

// Whether a typed character matches an accelerator, ignoring case ("w" matches "W", "ä" "Ä").
bool acceleratorMatches(char32_t accelerator, char32_t typed);

} // namespace winkvor
