#pragma once

#include "engine/keys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor::term {

// What the terminal's bytes mean to the menu: the engine's keys, a typed character (or Alt and
// a letter), or a mouse report.
using winkvor::Key;

enum class MouseAction : std::uint8_t { Press, Release, Motion, Wheel };

struct MouseReport {
    MouseAction action = MouseAction::Press;
    int button = 0; // 0 left, 1 middle, 2 right
    int col = 0;    // 0-based cell of the screen
    int row = 0;
};

struct InputEvent {
    Key key = Key::Character;
    char32_t character = 0; // Key::Character: Unicode, or the byte itself in a locale of bytes
    bool alt = false;       // Key::Character: typed with Alt (Esc before it)
    MouseReport mouse;      // Key::Mouse
    friend bool operator==(const InputEvent& a, const InputEvent& b) {
        return a.key == b.key && a.character == b.character && a.alt == b.alt &&
               (a.key != Key::Mouse ||
                (a.mouse.action == b.mouse.action && a.mouse.button == b.mouse.button &&
                 a.mouse.col == b.mouse.col && a.mouse.row == b.mouse.row));
    }
};

// Turns the bytes a terminal sends into keys. A sequence that starts with Esc is one input:
// a key the menu knows, in the forms of xterm, screen and tmux, rxvt and the Linux console,
// whatever TERM says, or nothing at all; its bytes are never read as typed characters. A lone
// Esc is Esc only once the escape delay has passed without more bytes (flush). Bytes that are
// no character (a stray byte of a broken UTF-8 character) are dropped and cost no later key.
class InputDecoder {
public:
    // utf8: the terminal sends UTF-8; otherwise every byte is one character of the locale.
    explicit InputDecoder(bool utf8) : utf8_(utf8) {}

    // Decodes what arrived; a sequence not yet complete waits for the next bytes or flush().
    void feed(std::string_view bytes, std::vector<InputEvent>& out);
    // The escape delay passed with nothing more: a lone Esc is Esc, Esc and "O" is Alt+O, and
    // an unfinished sequence or character is dropped.
    void flush(std::vector<InputEvent>& out);
    // Bytes are held back for the escape delay.
    bool waiting() const { return state_ != State::Ground; }

private:
    enum class State : std::uint8_t {
        Ground,
        Escape,    // after Esc
        Csi,       // Esc [
        Ss3,       // Esc O
        LinuxFKey, // Esc [ [ (the Linux console's F1..F5)
        X10Mouse,  // Esc [ M and three bytes
        String,    // Esc ] / Esc _ / Esc ^ up to BEL or Esc backslash
        StringEsc, // Esc inside such a string
        Paste,     // between the bracketed paste markers
        Utf8,      // inside a multi-byte character
    };

    void byte(unsigned char b, std::vector<InputEvent>& out);
    void ground(unsigned char b, std::vector<InputEvent>& out);
    void escape(unsigned char b, std::vector<InputEvent>& out);
    void csi(unsigned char b, std::vector<InputEvent>& out);
    void ss3(unsigned char b, std::vector<InputEvent>& out);
    void finishCsi(unsigned char final_byte, std::vector<InputEvent>& out);
    void emit(Key key, std::vector<InputEvent>& out);
    void emitCharacter(char32_t c, std::vector<InputEvent>& out);
    void emitMouse(int code, int col, int row, bool release, std::vector<InputEvent>& out);
    void reset();

    bool utf8_;
    State state_ = State::Ground;
    bool alt_ = false;          // Esc Esc: an Alt-modified sequence (rxvt)
    std::string params_;        // a CSI's parameter and intermediate bytes
    bool overlong_ = false;     // more parameter bytes than any key has
    char32_t code_point_ = 0;   // Utf8
    int utf8_left_ = 0;         // continuation bytes still to come
    char32_t utf8_min_ = 0;     // the smallest code point of that length
    unsigned char x10_[3] = {}; // X10Mouse
    int x10_count_ = 0;
    std::size_t paste_match_ = 0; // bytes of the paste's end marker seen
    int last_button_ = 0;         // the mouse button pressed last
};

} // namespace winkvor::term
