#pragma once

#include <string>
#include <string_view>

namespace winkvor {

// How a character that a terminal would act on is shown in a file name.
enum class Unprintable {
    QuestionMark, // "?" for each: the one line WinKvor writes on stderr
    HexEscape,    // \xNN for each of its bytes: kvorcheck, whose reader may need the bytes
};

// A file name (UTF-8) that is safe to write to a terminal. Shown as `how` says are: control
// characters (C0, DEL, C1), the marks and overrides that reorder text on the screen (U+200E,
// U+200F, U+202A..U+202E, U+2066..U+2069) and bytes outside well-formed UTF-8 (a lone 0x9B
// starts an escape sequence on an 8-bit terminal). Everything else stays as it is.
// Example: "a\x1B[2Jb" -> "a?[2Jb" or "a\\x1B[2Jb".
std::string printableFileName(std::string_view name, Unprintable how);

} // namespace winkvor
