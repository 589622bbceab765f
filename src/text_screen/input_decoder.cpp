#include "text_screen/input_decoder.h"

#include <cstring>

namespace winkvor::term {

namespace {

// More parameter bytes than any key or mouse report has: such a sequence is dropped whole.
constexpr std::size_t kMaxParameterBytes = 32;
constexpr char kPasteEnd[] = "\033[201~";

// The keypad in application mode: "Esc O" and these letters type these characters.
constexpr char kKeypadLetters[] = "kmjonpqrstuvwxy";
constexpr char kKeypadChars[] = "+-*/.0123456789";

// The keys that xterm's and rxvt's CSI and SS3 forms end with the same letter: arrows (rxvt's
// lower-case ones with Shift or Ctrl), Home, End, F1, F2.
bool cursorKey(unsigned char final_byte, Key& key) {
    switch (final_byte) {
    case 'A':
    case 'a':
        key = Key::Up;
        return true;
    case 'B':
    case 'b':
        key = Key::Down;
        return true;
    case 'C':
    case 'c':
        key = Key::Right;
        return true;
    case 'D':
    case 'd':
        key = Key::Left;
        return true;
    case 'H':
        key = Key::Home;
        return true;
    case 'F':
        key = Key::End;
        return true;
    case 'P':
        key = Key::F1;
        return true;
    case 'Q':
        key = Key::F2;
        return true;
    default:
        return false;
    }
}

bool isFinalByte(unsigned char b) {
    return b >= 0x40 && b <= 0x7E;
}

// The numbers of a parameter string ("1;5", "<0;12;7"), sub-parameters after ':' left out;
// an empty parameter counts as 0.
std::vector<int> numbers(std::string_view params) {
    std::vector<int> out(1, 0);
    bool sub = false;
    for (const char c : params) {
        if (c == ';') {
            out.push_back(0);
            sub = false;
        } else if (c == ':') {
            sub = true;
        } else if (c >= '0' && c <= '9' && !sub) {
            int& n = out.back();
            n = n > 100000 ? n : n * 10 + (c - '0');
        }
    }
    return out;
}

} // namespace

void InputDecoder::feed(std::string_view bytes, std::vector<InputEvent>& out) {
    for (const char c : bytes) {
        byte(static_cast<unsigned char>(c), out);
    }
}

void InputDecoder::flush(std::vector<InputEvent>& out) {
    if (state_ == State::Csi && params_.size() > 1 && params_.back() == '$' &&
        params_.find_first_not_of("0123456789") == params_.size() - 1) {
        // rxvt ends its Shift keys with '$', which elsewhere only starts the end of a sequence:
        // nothing followed in time, so this was one.
        params_.pop_back();
        finishCsi('$', out);
        return;
    }
    if (state_ == State::Escape) {
        emit(Key::Escape, out);
    } else if (state_ == State::Ss3 && params_.empty()) {
        alt_ = true; // Alt+O: no key follows "Esc O" in time
        emitCharacter(U'O', out);
    }
    reset();
}

void InputDecoder::reset() {
    state_ = State::Ground;
    alt_ = false;
    params_.clear();
    overlong_ = false;
    utf8_left_ = 0;
    x10_count_ = 0;
    paste_match_ = 0;
}

void InputDecoder::emit(Key key, std::vector<InputEvent>& out) {
    InputEvent e;
    e.key = key;
    out.push_back(e);
    reset();
}

void InputDecoder::emitCharacter(char32_t c, std::vector<InputEvent>& out) {
    InputEvent e;
    e.key = Key::Character;
    e.character = c;
    e.alt = alt_;
    out.push_back(e);
    reset();
}

void InputDecoder::emitMouse(int code, int col, int row, bool release,
                             std::vector<InputEvent>& out) {
    reset();
    if (col < 0 || row < 0) {
        return;
    }
    InputEvent e;
    e.key = Key::Mouse;
    e.mouse.col = col;
    e.mouse.row = row;
    e.mouse.button = code & 3;
    if ((code & 64) != 0) {
        e.mouse.action = MouseAction::Wheel;
    } else if (release) {
        e.mouse.action = MouseAction::Release; // the extended form says which button
    } else if ((code & 32) != 0) {
        e.mouse.action = MouseAction::Motion;
    } else if ((code & 3) == 3) {
        // The old encodings say "released" without saying which button: the one pressed last.
        e.mouse.action = MouseAction::Release;
        e.mouse.button = last_button_;
    } else {
        e.mouse.action = MouseAction::Press;
        last_button_ = e.mouse.button;
    }
    out.push_back(e);
}

void InputDecoder::byte(unsigned char b, std::vector<InputEvent>& out) {
    switch (state_) {
    case State::Ground:
        ground(b, out);
        break;
    case State::Escape:
        escape(b, out);
        break;
    case State::Csi:
        csi(b, out);
        break;
    case State::Ss3:
        ss3(b, out);
        break;
    case State::LinuxFKey:
        if (b == 0x1B) {
            reset();
            state_ = State::Escape;
        } else if (b == 'A' || b == 'B') {
            emit(b == 'A' ? Key::F1 : Key::F2, out);
        } else {
            reset(); // F3..F5, or something else: nothing the menu uses
        }
        break;
    case State::X10Mouse:
        x10_[x10_count_++] = b;
        if (x10_count_ == 3) {
            emitMouse(x10_[0] - 32, x10_[1] - 33, x10_[2] - 33, false, out);
        }
        break;
    case State::String:
        if (b == 0x07) {
            reset();
        } else if (b == 0x1B) {
            state_ = State::StringEsc;
        }
        break;
    case State::StringEsc:
        reset();
        if (b != '\\') {
            state_ = State::Escape; // the string was cut off by a new sequence
            escape(b, out);
        }
        break;
    case State::Paste:
        if (b == static_cast<unsigned char>(kPasteEnd[paste_match_])) {
            if (++paste_match_ == sizeof kPasteEnd - 1) {
                reset();
            }
        } else {
            paste_match_ = b == 0x1B ? 1 : 0;
        }
        break;
    case State::Utf8:
        if (b >= 0x80 && b <= 0xBF) {
            code_point_ = (code_point_ << 6) | (b & 0x3Fu);
            if (--utf8_left_ == 0) {
                const bool valid = code_point_ >= utf8_min_ && code_point_ <= 0x10FFFF &&
                                   (code_point_ < 0xD800 || code_point_ > 0xDFFF);
                if (valid) {
                    emitCharacter(code_point_, out);
                } else {
                    reset();
                }
            }
        } else {
            reset(); // a broken character is dropped; the byte that broke it counts
            ground(b, out);
        }
        break;
    }
}

void InputDecoder::ground(unsigned char b, std::vector<InputEvent>& out) {
    if (b == 0x1B) {
        state_ = State::Escape;
    } else if (b == '\r' || b == '\n') {
        emit(Key::Enter, out);
    } else if (b == '\t') {
        emit(Key::Tab, out);
    } else if (b < 0x20 || b == 0x7F) {
        // other control characters are no key of the menu
    } else if (b < 0x80 || !utf8_) {
        emitCharacter(b, out);
    } else if (b >= 0xC2 && b <= 0xF4) {
        state_ = State::Utf8;
        utf8_left_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        utf8_min_ = utf8_left_ == 3 ? 0x10000 : utf8_left_ == 2 ? 0x800 : 0x80;
        code_point_ = b & (0x3Fu >> utf8_left_);
    }
    // a stray continuation byte or a byte that starts no UTF-8 character is dropped
}

void InputDecoder::escape(unsigned char b, std::vector<InputEvent>& out) {
    switch (b) {
    case '[':
        state_ = State::Csi;
        return;
    case 'O':
        state_ = State::Ss3;
        return;
    case ']': // operating system command
    case '_': // application program command
    case '^': // privacy message
        state_ = State::String;
        return;
    case 0x1B:
        if (alt_) {
            emit(Key::Escape, out); // Esc Esc Esc: the first one was Esc
            state_ = State::Escape;
        }
        alt_ = true; // rxvt sends Alt with a key as Esc and the key's sequence
        return;
    default:
        break;
    }
    alt_ = true;
    if (b < 0x20 || b == 0x7F) {
        reset(); // Alt+Enter, Alt+Tab, Alt+Backspace: nothing the menu uses
    } else if (b < 0x80 || !utf8_) {
        emitCharacter(b, out);
    } else {
        state_ = State::Ground;
        ground(b, out); // the first byte of a UTF-8 character, typed with Alt
        if (state_ == State::Ground) {
            alt_ = false;
        }
    }
}

void InputDecoder::csi(unsigned char b, std::vector<InputEvent>& out) {
    if (b == 0x1B) {
        reset(); // cut off by the next sequence
        state_ = State::Escape;
    } else if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < kMaxParameterBytes) {
            params_ += static_cast<char>(b);
        } else {
            overlong_ = true;
        }
    } else if (b == '[' && params_.empty()) {
        state_ = State::LinuxFKey;
    } else if (b == 'M' && params_.empty()) {
        state_ = State::X10Mouse;
        x10_count_ = 0;
    } else if (isFinalByte(b)) {
        finishCsi(b, out);
    } else {
        reset(); // a control character or a byte above 127 breaks the sequence: all of it goes
    }
}

void InputDecoder::finishCsi(unsigned char final_byte, std::vector<InputEvent>& out) {
    // No key of the menu has intermediate bytes (but rxvt's '$', taken off by flush).
    if (overlong_ || params_.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos) {
        reset();
        return;
    }
    const char first = params_.empty() ? '\0' : params_[0];
    const bool private_marker = first == '<' || first == '=' || first == '>' || first == '?';
    const std::vector<int> n =
        numbers(private_marker ? std::string_view(params_).substr(1) : std::string_view(params_));
    if (first == '<' && (final_byte == 'M' || final_byte == 'm') && n.size() == 3) {
        emitMouse(n[0], n[1] - 1, n[2] - 1, final_byte == 'm', out); // SGR mouse report
        return;
    }
    if (private_marker) {
        reset(); // an answer of the terminal, never a key
        return;
    }
    if (Key key{}; cursorKey(final_byte, key)) {
        emit(key, out);
        return;
    }
    switch (final_byte) {
    case 'Z':
        emit(Key::BackTab, out);
        return;
    case 'M':
        if (n.size() == 3) {
            emitMouse(n[0] - 32, n[1] - 1, n[2] - 1, false, out); // urxvt's mouse report
            return;
        }
        break;
    case '~': // xterm, screen, tmux; with ";2".. for modifiers
    case '^': // rxvt: Ctrl
    case '$': // rxvt: Shift (see flush)
    case '@': // rxvt: Ctrl+Shift
        switch (n[0]) {
        case 1:
        case 7:
            emit(Key::Home, out);
            return;
        case 4:
        case 8:
            emit(Key::End, out);
            return;
        case 5:
            emit(Key::PageUp, out);
            return;
        case 6:
            emit(Key::PageDown, out);
            return;
        case 11:
            emit(Key::F1, out);
            return;
        case 12:
            emit(Key::F2, out);
            return;
        case 200:
            if (final_byte == '~') {
                reset();
                state_ = State::Paste; // pasted text is not typed: it never chooses
                return;
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    reset(); // a key the menu does not use, or a report nobody asked for
}

void InputDecoder::ss3(unsigned char b, std::vector<InputEvent>& out) {
    if (b == 0x1B) {
        reset();
        state_ = State::Escape;
        return;
    }
    if (b >= 0x30 && b <= 0x3F) {
        if (params_.size() < kMaxParameterBytes) {
            params_ += static_cast<char>(b); // "Esc O 5 P": a modifier before the key
        } else {
            overlong_ = true;
        }
        return;
    }
    if (overlong_) {
        reset();
        return;
    }
    if (Key key{}; cursorKey(b, key)) {
        emit(key, out);
        return;
    }
    if (b == 'M') {
        emit(Key::Enter, out); // the keypad's Enter
        return;
    }
    if (const char* at = b != 0 ? std::strchr(kKeypadLetters, b) : nullptr) {
        alt_ = false;
        emitCharacter(static_cast<unsigned char>(kKeypadChars[at - kKeypadLetters]), out);
        return;
    }
    reset();
}

} // namespace winkvor::term
