#pragma once

#include <string>
#include <string_view>

namespace winkvor::term {

// Text as the terminal can show it. With `unicode` (a UTF-8 locale) every character stays;
// otherwise German letters are spelled out ("ä" -> "ae", "ß" -> "ss") and other characters
// outside ASCII become "?". Control characters (C0, DEL, C1) always become "?": they must not
// reach the terminal.
std::u32string forTerminal(std::u32string_view text, bool unicode);

// UTF-8 (the help texts) as code points; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

// A caption as the window shows it: "&&" shows one "&", the first lone "&" marks the next
// character as the accelerator (underlined), further lone "&" vanish.
// Example: "&Datei && Mehr" -> text "Datei & Mehr", accelerator 0.
struct ShownCaption {
    std::u32string text;
    int accelerator = -1; // index into text, or -1
};
ShownCaption shownCaption(std::u32string_view caption, bool unicode);

// A caption in a field of `width` cells. Trailing blanks go first; a text that is still too
// long (umlauts spelled out make a label longer) is cut to width - 2 cells and ends with "~",
// so that the field's last cell stays blank and the label never reaches its neighbour.
ShownCaption fittedCaption(ShownCaption shown, int width);

// The code points of Windows-1252 bytes (the menu model's labels).
std::u32string fromCp1252(std::string_view bytes);

} // namespace winkvor::term
