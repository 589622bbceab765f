#pragma once

#include "engine/keys.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor::answers {

// One thing a person does to the menu, as the engine takes it.
struct Intent {
    enum class Kind : std::uint8_t {
        Key,         // a key of the menu (Enter, Esc, PgDn, F1, ...)
        Character,   // a typed character ("3", "+", "b")
        Accelerator, // Alt and a character
        Click,       // a click on the button with this program number (1..200), on its page
        CloseBox,    // the window's close box, or Alt+F4: closed without a choice
        TimeRunsOut, // the time-out passes without input
    };
    Kind kind = Kind::Key;
    Key key = Key::Enter; // for Key
    int value = 0;        // the character (a code point) or the program number

    friend bool operator==(const Intent&, const Intent&) = default;
};

// What one line of an answer file says.
struct AnswerLine {
    enum class Kind : std::uint8_t {
        Skip,    // blank, or a comment ("#" first)
        Answer,  // the intents, in order
        Invalid, // not an answer: `problem` says why
    };
    Kind kind = Kind::Skip;
    std::vector<Intent> intents;
    std::string problem; // in the user's language

    friend bool operator==(const AnswerLine&, const AnswerLine&) = default;
};

// One line of an answer file, without its line end:
//   "17"                      -> a click on button 17 (1..200)
//   "esc"                     -> the close box (closed without a choice)
//   "timeout"                 -> the time-out runs out
//   "keys: PgDn Down Enter"   -> keys as typed, one by one
//   "keys: Alt+B", "keys: 3"  -> Alt and a character; a typed character
//   "", "# a comment"         -> skipped
// Words are matched without regard to case ("ESC", "Keys:", "pgdn"); a typed character is
// taken as it is ("b" and "B" differ where no label marks them). Blanks and tabs around a line
// and between keys do not count. Anything else is Invalid, never a guess.
AnswerLine parseAnswerLine(std::string_view line);

// The names a key may have in "keys:", for the help texts: "Enter Esc PgUp PgDn Home End Up
// Down Left Right F1".
std::string_view keyNames();

} // namespace winkvor::answers
