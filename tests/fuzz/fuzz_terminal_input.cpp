// Feeds the terminal menu's input decoder. The input is read as a list of pieces: an escape
// sequence built from the bytes (a CSI, an SS3, a string, a paste, a mouse report) or a run
// of raw bytes. Each sequence must give at most one key, never a typed character (but the
// keypad's), and, passed on to the menu's key logic, never a choice. Then all of it goes in
// as one stream, in reads of many sizes, for the sanitizers to watch.
#include "engine/main_window_logic.h"
#include "engine/navigation.h"
#include "menu/menu_model.h"
#include "text_screen/input_decoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using winkvor::term::InputDecoder;
using winkvor::term::InputEvent;
using winkvor::term::Key;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Reader {
    const std::uint8_t* p;
    std::size_t left;
    std::uint8_t next() {
        if (left == 0) {
            return 0;
        }
        --left;
        return *p++;
    }
};

std::string sequence(Reader& in, bool& keypad_allowed) {
    keypad_allowed = false;
    std::string s = "\033";
    const int length = in.next() % 12;
    switch (in.next() % 5) {
    case 0: // CSI: parameter and intermediate bytes, then a final byte
        s += '[';
        for (int i = 0; i < length; ++i) {
            s += static_cast<char>(0x20 + in.next() % 0x20);
        }
        s += static_cast<char>(0x40 + in.next() % 0x3F);
        break;
    case 1: // SS3: digits, then one byte
        s += 'O';
        for (int i = 0; i < length % 3; ++i) {
            s += static_cast<char>('0' + in.next() % 10);
        }
        s += static_cast<char>(0x40 + in.next() % 0x3F);
        keypad_allowed = true;
        break;
    case 2: // a string up to BEL or ST
        s += "]_^"[in.next() % 3];
        for (int i = 0; i < length; ++i) {
            const char c = static_cast<char>(0x20 + in.next() % 0x5F);
            s += c;
        }
        s += (in.next() & 1) != 0 ? "\007" : "\033\\";
        break;
    case 3: // a paste with anything but its end marker inside
        s += "[200~";
        for (int i = 0; i < length; ++i) {
            const char c = static_cast<char>(in.next());
            s += c == '\033' ? 'x' : c;
        }
        s += "\033[201~";
        break;
    default: // an X10 mouse report
        s += "[M";
        for (int i = 0; i < 3; ++i) {
            s += static_cast<char>(in.next());
        }
        break;
    }
    return s;
}

// The menu's reaction: what the keys would make the main screen do.
bool chooses(const std::vector<InputEvent>& events) {
    static const winkvor::MenuModel menu;
    winkvor::Navigation nav;
    for (const InputEvent& e : events) {
        winkvor::KeyOutcome outcome;
        switch (e.key) {
        case Key::Character:
            outcome = winkvor::typedCharacter(nav, menu, e.character);
            break;
        case Key::Enter:
            outcome.action = winkvor::KeyAction::Choose;
            break;
        default:
            break;
        }
        if (outcome.action == winkvor::KeyAction::Choose) {
            return true;
        }
    }
    return false;
}

bool isKeypadCharacter(const InputEvent& e) {
    return e.key == Key::Character && !e.alt &&
           std::strchr("+-*/.0123456789", static_cast<int>(e.character));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool utf8 = (data[0] & 1) != 0;
    Reader in{data + 1, size - 1};
    std::string whole;
    std::vector<InputEvent> pieces_events;
    while (in.left > 0) {
        std::vector<InputEvent> events;
        InputDecoder decoder(utf8);
        if ((in.next() & 3) != 0) {
            bool keypad_allowed = false;
            const std::string s = sequence(in, keypad_allowed);
            decoder.feed(s, events);
            decoder.flush(events);
            if (events.size() > 1) {
                fail("one sequence gave more than one key");
            }
            for (const InputEvent& e : events) {
                if (e.key == Key::Character && !(keypad_allowed && isKeypadCharacter(e))) {
                    fail("a sequence was read as a typed character");
                }
                if (e.key == Key::Enter && !(keypad_allowed && s.back() == 'M')) {
                    fail("a sequence other than the keypad's Enter gave Enter");
                }
            }
            if (!keypad_allowed && chooses(events)) {
                fail("a sequence made a choice");
            }
            whole += s;
        } else {
            std::string raw;
            const int length = 1 + in.next() % 16;
            for (int i = 0; i < length && in.left > 0; ++i) {
                raw += static_cast<char>(in.next());
            }
            decoder.feed(raw, events);
            decoder.flush(events);
            whole += raw;
        }
    }
    // All of it as one stream, cut into reads of the sizes the input's first bytes give.
    std::vector<InputEvent> events;
    InputDecoder decoder(utf8);
    for (std::size_t at = 0, i = 0; at < whole.size(); ++i) {
        const std::size_t n = 1 + data[1 + i % (size - 1)] % 64;
        decoder.feed(std::string_view(whole).substr(at, n), events);
        at += n;
    }
    decoder.flush(events);
    return 0;
}
