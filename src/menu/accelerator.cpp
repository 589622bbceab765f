/*
 * Turns a menu caption into the text a window shows and the place of its underlined key. One
 * template scans bytes and code points alike; the key lookup and the UTF-8 label both build on its
 * result, so the rules for "&" are applied in one place. Matching a typed character is a separate
 * step that compares code points after folding their case.
 */
#include "menu/accelerator.h"

#include "menu/codepage.h"

#include <cstdint>

namespace winkvor {

namespace {
// Lower case for every letter Windows-1252 can hold; independent of the process locale.
char32_t foldCase(char32_t c) {
    // U+00D7 is the multiplication sign: adding 0x20 would make it match the division sign U+00F7.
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

template <typename Char> MarkedCaption<Char> marked(std::basic_string_view<Char> caption) {
    MarkedCaption<Char> shown;
    shown.text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == Char('&')) {
                ++i; // "&&" shows one "&"
            } else {
                // The mark itself is not appended, so the current text size is the index its
                // character will get: in "A&&B&c" the text is "A&B" here, which gives 3.
                if (shown.underline < 0 && i + 1 < caption.size()) {
                    shown.underline = static_cast<int>(shown.text.size());
                }
                shown.lone_marks.push_back(shown.text.size());
                continue;
            }
        }
        shown.text += caption[i];
    }
    return shown;
}

} // namespace

MarkedCaption<char> markedCaption(std::string_view caption) {
    return marked(caption);
}

MarkedCaption<char32_t> markedCaption(std::u32string_view caption) {
    return marked(caption);
}

std::string withAmpersandsDoubled(std::string_view text) {
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '&') {
            doubled += c;
        }
    }
    return doubled;
}

std::optional<char32_t> acceleratorOf(std::string_view caption) {
    const std::optional<char> key = markedCaption(caption).key();
    if (!key) {
        return std::nullopt;
    }
    return cp1252CodePoint(static_cast<std::uint8_t>(*key));
}

std::string shownText(std::string_view caption) {
    std::string text = markedCaption(caption).text;
    // For a text of blanks only, the search returns npos, npos + 1 wraps to 0 and the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return cp1252ToUtf8(text);
}

bool acceleratorMatches(char32_t accelerator, char32_t typed) {
    return accelerator == typed || foldCase(accelerator) == foldCase(typed);
}

} // namespace winkvor
