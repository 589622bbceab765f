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
    static const char* const names[] = {"",     "Enter", "Esc",   "Tab",  "BackTab", "Up",
                                        "Down", "Left",  "Right", "Home", "End",     "PgUp",
                                        "PgDn", "F1",    "F2",    "Mouse"};
    static const char* const actions[] = {"Press", "Release", "Motion", "Wheel"};
    std::string out;
    for (const InputEvent& e : events) {
        if (!out.empty()) {
            out += ' ';
        }
        if (e.key == Key::Character) {
            out += e.alt ? "Alt+" : "";
            out += e.character < 0x80 ? std::string("'") + static_cast<char>(e.character) + "'"
                                      : "U+" + std::to_string(e.character);
        } else if (e.key == Key::Mouse) {
            out += actions[static_cast<int>(e.mouse.action)];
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
    InputDecoder decoder(utf8);
    std::vector<InputEvent> events;
    decoder.feed(bytes, events);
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
        DecodeCase{"ControlInsideCsiIsDropped", "\033[6\r~2", "PgDn '2'"},
        DecodeCase{"NulInsideCsiIsDropped",
                   std::string("\033[1;\0"
                               "5C3",
                               8),
                   "Right '3'"},
        DecodeCase{"Utf8InsideCsiDropsItWhole",
                   "\033[1;\xC3\xA4"
                   "5C3",
                   "'3'"},
        DecodeCase{"CsiCutOffHasNoRest", "\033[1;5", ""},
        DecodeCase{"DcsVersionAnswer", "\033P>|tmux 3.3a\033\\4", "'4'"},
        DecodeCase{"DcsSettingAnswer", "\033P1$r0m\033\\", ""},
        DecodeCase{"DcsCapabilityAnswer", "\033P1+r6b75=1B4F41\033\\", ""},
        DecodeCase{"SosString", "\033X12\0075", "'5'"},
        DecodeCase{"ApcAndPm", "\033_1\033\\\033^2\033\\", ""},
        DecodeCase{"EightBitCsi",
                   "\x9B"
                   "1;5C",
                   "Right"},
        DecodeCase{"CsiAsUtf8Character",
                   "\xC2\x9B"
                   "1;5C",
                   "Right"},
        DecodeCase{"DcsAsUtf8EndedByUtf8St",
                   "\xC2\x90"
                   "1$r0m\xC2\x9C"
                   "3",
                   "'3'"},
        DecodeCase{"OtherC1IsNoKey",
                   "\xC2\x85"
                   "3",
                   "'3'"},
        DecodeCase{"StringWithUtf8Inside",
                   "\033]0;\xC5\x9C"
                   "1\007"
                   "2",
                   "'2'"},
        DecodeCase{"StringLongerThanAnyAnswer", "\033]" + std::string(70000, '1') + "\0073", ""},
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
    EXPECT_EQ(decode("\xE4"
                     "3\033\xE4",
                     false),
              "U+228 '3' Alt+U+228");
}

// In a locale of bytes the 8-bit introducers begin sequences, and 0x9C ends a string.
TEST(Decode, ALocaleOfBytesReadsEightBitSequences) {
    EXPECT_EQ(decode("\x9B"
                     "6~\x8F"
                     "A\x90"
                     "1$r0m\x9C"
                     "3",
                     false),
              "PgDn Up '3'");
}

// The view's loop: before each piece, the pause since the last one; once a pause reaches the
// decoder's patience, what it holds is flushed, as the poll's time-out does.
struct Piece {
    int pause_ms;
    std::string bytes;
};

std::string decodeTimed(const std::vector<Piece>& pieces) {
    InputDecoder decoder(true);
    std::vector<InputEvent> events;
    for (const Piece& piece : pieces) {
        if (decoder.waiting() && piece.pause_ms >= decoder.patience().count()) {
            decoder.flush(events);
        }
        decoder.feed(piece.bytes, events);
    }
    decoder.flush(events);
    return describe(events);
}

struct TimedCase {
    const char* name;
    std::vector<Piece> pieces;
    std::string events;
};

class DecodeTimed : public testing::TestWithParam<TimedCase> {};

TEST_P(DecodeTimed, APauseInsideASequenceTypesNothing) {
    EXPECT_EQ(decodeTimed(GetParam().pieces), GetParam().events);
}

// A slow link: once a sequence has begun, the rest belongs to it; only a lone Esc is Esc after
// the escape delay, and a sequence cut off by a long pause is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeTimed,
    testing::Values(
        TimedCase{"CsiThen55ms", {{0, "\033["}, {55, "1;5C"}}, "Right"},
        TimedCase{"PageDownSplit", {{0, "\033[6"}, {80, "~"}}, "PgDn"},
        TimedCase{"Ss3Then120ms", {{0, "\033O"}, {120, "5C"}}, "Right"},
        TimedCase{"MouseReportSplit", {{0, "\033[<0;70"}, {90, ";17"}, {70, "M"}}, "Press0@69,16"},
        TimedCase{"EightBitCsiSplit", {{0, "\xC2"}, {60, "\x9B"}, {60, "1;5"}, {60, "C"}}, "Right"},
        TimedCase{"DcsInPieces",
                  {{0, "\033P"}, {100, ">|tmux"}, {100, " 3.3"}, {100, "\033"}, {100, "\\4"}},
                  "'4'"},
        TimedCase{"PasteInPieces",
                  {{0, "\033[200~"},
                   {60, "echo "},
                   {120, "3"},
                   {90, "\r5"},
                   {100, "\033[20"},
                   {80, "1~"},
                   {10, "4"}},
                  "'4'"},
        TimedCase{"LoneEscAfterTheDelay", {{0, "\033"}, {50, "3"}}, "Esc '3'"},
        TimedCase{"EscEscAfterTheDelay", {{0, "\033\033"}, {60, "[A"}}, "Esc '[' 'A'"},
        TimedCase{"RxvtShiftHomeAfterTheDelay", {{0, "\033[7$"}, {50, "3"}}, "Home '3'"},
        TimedCase{"AltOAfterThePatience", {{0, "\033O"}, {2000, "x"}}, "Alt+'O' 'x'"},
        TimedCase{"CsiCutOffByALongPause", {{0, "\033[1;"}, {2000, "5C"}}, "'5' 'C'"},
        TimedCase{"PasteCutOffByALongPause", {{0, "\033[200~12"}, {2500, "3"}}, "'3'"},
        TimedCase{"LongStringDroppedUntilAPause",
                  {{0, "\033]" + std::string(70000, '1')}, {100, "\0073"}, {2000, "4"}},
                  "'4'"}),
    test::CaseName());

// A sequence split over several reads is one key; a lone Esc waits for the escape delay.
TEST(Decode, SequencesSplitOverReads) {
    InputDecoder decoder(true);
    std::vector<InputEvent> events;
    for (const char* part : {"\033", "[1;", "5", "C", "\033"}) {
        decoder.feed(part, events);
    }
    EXPECT_EQ(describe(events), "Right");
    EXPECT_TRUE(decoder.waiting());
    decoder.flush(events);
    EXPECT_EQ(describe(events), "Right Esc");
    EXPECT_FALSE(decoder.waiting());
}

} // namespace
} // namespace winkvor::term
