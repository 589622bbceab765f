/*
 * Feeds raw terminal bytes to the input decoder and compares the events it gives with a short text
 * form. The decoder keeps unfinished sequences between calls, so feeding alone may leave bytes
 * pending; the flush stands for the escape delay running out and settles them. Most cases go
 * through a helper that feeds everything in one piece and then flushes. The last test splits the
 * bytes over several feeds and looks at the waiting state in between.
 */
#include "text_screen/input_decoder.h"

#include "start_exit/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winkvor::term {
namespace {

// The events in a short form: keys by name, 'c' for a character, Alt+'c', mouse actions with
// their cell.
std::string describe(const std::vector<InputEvent>& events) {
    // Indexed by the numeric value of the key, so the order must follow the enum; a key inserted
    // there needs its name at the same place here. The mouse entry only fills its place, since
    // mouse events take their own branch.
    static const char* const names[] = {"",     "Enter", "Esc",   "Tab",  "BackTab", "Up",
                                        "Down", "Left",  "Right", "Home", "End",     "PgUp",
                                        "PgDn", "F1",    "F2",    "Mouse"};
    // Indexed by the mouse action's numeric value, with the same need to follow the enum's order.
    static const char* const actions[] = {"Press", "Release", "Motion", "Wheel"};
    std::string out;
    for (const InputEvent& e : events) {
        // The blank goes between events only, so expected strings neither begin nor end with one.
        if (!out.empty()) {
            out += ' ';
        }
        if (e.key == Key::Character) {
            out += e.alt ? "Alt+" : "";
            // Beyond ASCII the code is written in decimal, not in the usual hexadecimal: "ü" is
            // U+252 in the expected strings.
            out += e.character < 0x80 ? std::string("'") + static_cast<char>(e.character) + "'"
                                      : "U+" + std::to_string(e.character);
        } else if (e.key == Key::Mouse) {
            out += actions[static_cast<int>(e.mouse.action)];
            // Column and row count from 0, while terminals count from 1: "\033[<0;10;5M" reads as
            // Press0@9,4.
            out += std::to_string(e.mouse.button) + "@" + std::to_string(e.mouse.col) + "," +
                   std::to_string(e.mouse.row);
        } else {
            out += names[static_cast<int>(e.key)];
        }
    }
    return out;
}

// Everything the bytes give, the escape delay passed at the end.
std::string decode(const std::string& bytes, bool utf8 = true) {
    // A new decoder for each call, so no half sequence or pressed button carries over from one
    // case to the next.
    InputDecoder decoder(utf8);
    std::vector<InputEvent> events;
    decoder.feed(bytes, events);
    // Without this a lone Esc would never show up, because the decoder still waits for bytes that
    // could make it a longer sequence.
    decoder.flush(events);
    return describe(events);
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string events;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheKeysAndNothingElse) {
    // The old mouse form adds 32 to each byte: in "\033[M *%" the blank is button 0, "*" (42) is
    // column 10 and "%" (37) is row 5, hence cell 9,4. Its release code names no button, so the
    // expected Release2 after a right press needs the decoder to remember the press. Keypad keys
    // in application mode are the plain character plus 0x40: "q" is "1", "k" is "+", and "M" is
    // the carriage return.
    EXPECT_EQ(decode(GetParam().bytes), GetParam().events);
}

// What each usual terminal sends for the keys of the menu, with and without modifiers, and
// what terminals send unasked: none of their digits and letters is ever typed.
INSTANTIATE_TEST_SUITE_P(
    Table, Decode,
    testing::Values(
        DecodeCase{"Digit", "3", "'3'"}, DecodeCase{"EnterCr", "\r", "Enter"},
        DecodeCase{"EnterLf", "\n", "Enter"}, DecodeCase{"LoneEsc", "\033", "Esc"},
        DecodeCase{"EscEscIsOneEsc", "\033\033", "Esc"},
        DecodeCase{"ThreeEsc", "\033\033\033", "Esc Esc"},
        DecodeCase{"AltLetter", "\033r", "Alt+'r'"},
        DecodeCase{"AltUmlaut", "\033\xC3\xBC", "Alt+U+252"},
        DecodeCase{"AltOWithNothingAfter", "\033O", "Alt+'O'"},
        DecodeCase{"EscBracketCutOff", "\033[", ""},
        DecodeCase{"ArrowsNormalMode", "\033[A\033[B\033[C\033[D", "Up Down Right Left"},
        DecodeCase{"ArrowsApplicationMode", "\033OA\033OB\033OC\033OD", "Up Down Right Left"},
        DecodeCase{"XtermCtrlRight", "\033[1;5C", "Right"},
        DecodeCase{"XtermShiftUp", "\033[1;2A", "Up"}, DecodeCase{"XtermAltUp", "\033[1;3A", "Up"},
        DecodeCase{"XtermShiftF1", "\033[1;2P", "F1"},
        DecodeCase{"XtermCtrlPageDown", "\033[6;5~", "PgDn"},
        DecodeCase{"MetaPageUp", "\033[5;9~", "PgUp"},
        DecodeCase{"XtermHomeEnd", "\033[H\033[F\033OH\033OF", "Home End Home End"},
        DecodeCase{"ScreenHomeEnd", "\033[1~\033[4~", "Home End"},
        DecodeCase{"RxvtHomeEnd", "\033[7~\033[8~", "Home End"},
        DecodeCase{"RxvtShiftHome", "\033[7$", "Home"},
        DecodeCase{"IntermediateThenFinal", "\033[1;2$y", ""},
        DecodeCase{"IntermediateThenParameter", "\033[5$1A", ""},
        DecodeCase{"RxvtCtrlPageUp", "\033[5^", "PgUp"},
        DecodeCase{"RxvtShiftArrows", "\033[a\033[d", "Up Left"},
        DecodeCase{"RxvtCtrlArrows", "\033Oc\033Ob", "Right Down"},
        DecodeCase{"RxvtAltUp", "\033\033[A", "Up"},
        DecodeCase{"FunctionKeys", "\033OP\033OQ\033[11~\033[12~", "F1 F2 F1 F2"},
        DecodeCase{"LinuxConsoleF1F2", "\033[[A\033[[B\033[[C", "F1 F2"},
        DecodeCase{"Vt220F5", "\033[15~", ""},
        DecodeCase{"PageKeys", "\033[5~\033[6~", "PgUp PgDn"},
        DecodeCase{"KeypadApplicationMode", "\033Oq\033Ok\033OM", "'1' '+' Enter"},
        DecodeCase{"KeypadWithModifier", "\033O5P", "F1"},
        DecodeCase{"BackTab", "\033[Z", "BackTab"}, DecodeCase{"Tab", "\t", "Tab"},
        DecodeCase{"CursorPositionReport", "\033[12;5R", ""},
        DecodeCase{"DeviceAttributes", "\033[?1;2c", ""},
        DecodeCase{"FocusReports", "\033[I\033[O", ""},
        DecodeCase{"UnknownTilde", "\033[99~3", "'3'"}, DecodeCase{"KittyKey", "\033[51;5u", ""},
        DecodeCase{"BracketedPaste", "\033[200~12\r\033[201~4", "'4'"},
        DecodeCase{"OscColourAnswer", "\033]11;rgb:0000/1111/2222\0075", "'5'"},
        DecodeCase{"OscEndedByStringTerminator", "\033]0;1\033\\", ""},
        DecodeCase{"OverlongCsi", "\033[" + std::string(300, '1') + "~2", "'2'"},
        DecodeCase{"CsiCutByNextSequence", "\033[1;\033[B", "Down"},
        DecodeCase{"CsiBrokenByControl", "\033[1\r2", "'2'"},
        DecodeCase{"SgrClick", "\033[<0;10;5M\033[<0;10;5m", "Press0@9,4 Release0@9,4"},
        DecodeCase{"SgrMotion", "\033[<35;3;4M", "Motion3@2,3"},
        DecodeCase{"SgrRightPress", "\033[<2;1;1M", "Press2@0,0"},
        DecodeCase{"SgrWheel", "\033[<64;1;1M", "Wheel0@0,0"},
        DecodeCase{"X10Click", std::string("\033[M *%\033[M#*%"), "Press0@9,4 Release0@9,4"},
        DecodeCase{"X10RightClick", std::string("\033[M\"*%\033[M#*%"), "Press2@9,4 Release2@9,4"},
        DecodeCase{"UrxvtClick", "\033[32;10;5M\033[35;10;5M", "Press0@9,4 Release0@9,4"},
        DecodeCase{"Umlaut", "\xC3\xA4", "U+228"},
        DecodeCase{"BrokenUtf8DropsOneByte",
                   "\xC3"
                   "3",
                   "'3'"},
        DecodeCase{"StrayBytesThenKeys", "\xFF\x80\xC0\r\033", "Enter Esc"},
        DecodeCase{"CutCharacterBeforeEsc", "\xE2\x82\033", "Esc"},
        DecodeCase{"Surrogate", "\xED\xA0\x80x", "'x'"},
        DecodeCase{"ControlsAreNoKeys", "\x01\x08\x7F\x13\x11", ""}),
    test::CaseName());

TEST(Decode, ALocaleOfBytesGivesEveryByte) {
    // With UTF-8 off, the byte 0xE4 is the character 228 at once instead of the start of a longer
    // one. The literal is split because "3" would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(decode("\xE4"
                     "3\033\xE4",
                     false),
              "U+228 '3' Alt+U+228");
}

// A sequence split over several reads is one key; a lone Esc waits for the escape delay.
TEST(Decode, SequencesSplitOverReads) {
    InputDecoder decoder(true);
    std::vector<InputEvent> events;
    // The first four parts make up "\033[1;5C", Ctrl+Right; the last is an Esc with nothing behind
    // it.
    for (const char* part : {"\033", "[1;", "5", "C", "\033"}) {
        decoder.feed(part, events);
    }
    // The last Esc is not among the events yet, as it could still begin a sequence.
    EXPECT_EQ(describe(events), "Right");
    EXPECT_TRUE(decoder.waiting());
    decoder.flush(events);
    EXPECT_EQ(describe(events), "Right Esc");
    // The flush must leave nothing pending, or the next key would be taken for the rest of a
    // sequence.
    EXPECT_FALSE(decoder.waiting());
}

} // namespace
} // namespace winkvor::term
