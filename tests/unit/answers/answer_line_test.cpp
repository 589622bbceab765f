// The lines of an answer file, every form and every mistake, as the intents the engine takes.

#include "answers/answer_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winkvor::answers {
namespace {

using K = Intent::Kind;

// A named key carries no character, so its number stays 0.
Intent key(Key k) {
    return {K::Key, k, 0};
}
// Serves both K::Character and K::Accelerator: the key is Key::Character in either case, and c is
// the code point, such as 0xE4, not a byte of UTF-8.
Intent typed(K kind, int c) {
    return {kind, Key::Character, c};
}

struct Case {
    const char* name;
    std::string line;
    std::vector<Intent> intents;
};

// In the click rows the button number is the third field, so Key::Enter stands before it merely to
// fill the second. The case of a letter is kept, Alt+B giving 'B' and alt+b giving 'b', although
// names of keys and "esc" are read in any case. Two UTF-8 bytes make one character: C3 A4 arrives
// as the single intent 0xE4.
TEST(AnswerLine, AnswersBecomeTheIntentsOfAPerson) {
    const std::vector<Case> cases = {
        {"first_button", "1", {{K::Click, Key::Enter, 1}}},
        {"last_button", "200", {{K::Click, Key::Enter, 200}}},
        {"leading_zero", "007", {{K::Click, Key::Enter, 7}}},
        {"blanks_and_crlf_around", " \t42 \r", {{K::Click, Key::Enter, 42}}},
        {"esc", "esc", {{K::CloseBox}}},
        {"esc_any_case", "ESC", {{K::CloseBox}}},
        {"timeout", "Timeout", {{K::TimeRunsOut}}},
        {"paging_and_enter",
         "keys: PgDn Down Down Enter",
         {key(Key::PageDown), key(Key::Down), key(Key::Down), key(Key::Enter)}},
        {"accelerator", "keys: Alt+B", {typed(K::Accelerator, 'B')}},
        {"accelerator_lower_alt", "keys: alt+b", {typed(K::Accelerator, 'b')}},
        {"digit_typed", "keys: 3", {typed(K::Character, '3')}},
        {"help_and_back",
         "keys: F1 Esc End Enter",
         {key(Key::F1), key(Key::Escape), key(Key::End), key(Key::Enter)}},
        {"other_names_of_keys",
         "KEYS:\tpagedown pageup Return Escape Pos1 Ende Left Right Up",
         {key(Key::PageDown), key(Key::PageUp), key(Key::Enter), key(Key::Escape), key(Key::Home),
          key(Key::End), key(Key::Left), key(Key::Right), key(Key::Up)}},
        {"plus_minus_and_umlaut",
         "keys: + - \xC3\xA4",
         {typed(K::Character, '+'), typed(K::Character, '-'), typed(K::Character, 0xE4)}},
        {"alt_umlaut", "keys: Alt+\xC3\x84", {typed(K::Accelerator, 0xC4)}},
        {"alt_with_a_named_key_is_the_key", "keys: Alt+Enter", {key(Key::Enter)}},
        {"close_box", "keys: Alt+F4", {{K::CloseBox}}},
        {"space", "keys: Space Alt+Space", {typed(K::Character, ' '), typed(K::Accelerator, ' ')}},
        {"hash_as_a_key", "keys: #", {typed(K::Character, '#')}},
    };
    for (const Case& c : cases) {
        const AnswerLine parsed = parseAnswerLine(c.line);
        // The problem text is printed on failure, so a row wrongly refused tells why.
        EXPECT_EQ(parsed.kind, AnswerLine::Kind::Answer) << c.name << ": " << parsed.problem;
        EXPECT_EQ(parsed.intents, c.intents) << c.name;
    }
}

// A skipped line equals a default AnswerLine, so it has neither intents nor a problem. The # makes
// a comment only as the first character after blanks; after "keys:" it is a key, as the row
// hash_as_a_key above shows.
TEST(AnswerLine, BlankLinesAndCommentsAreSkipped) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "  #17", "#keys: Enter"}) {
        EXPECT_EQ(parseAnswerLine(line), AnswerLine{}) << '"' << line << '"';
    }
}

// Each mistake is named, with the piece of the line that is wrong, never guessed at.
TEST(AnswerLine, MistakesAreNamedNeverGuessed) {
    // The number with twenty digits does not fit into 64 bits and still has to be refused as out
    // of range, not wrapped round to some button. Control characters and broken UTF-8 are shown as
    // "?", so an escape sequence in an answer file does not reach the terminal through the
    // message: "\x1B[2J" is reported as "?[2J".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "0 ist keine Schaltfläche (1 bis 200)"},
        {"201", "201 ist keine Schaltfläche (1 bis 200)"},
        {"99999999999999999999", "99999999999999999999 ist keine Schaltfläche (1 bis 200)"},
        {"+3", "\"+3\" ist keine Antwort"},
        {"-1", "\"-1\" ist keine Antwort"},
        {"3.0", "\"3.0\" ist keine Antwort"},
        {"1 2", "\"1 2\" ist keine Antwort"},
        {"escape", "\"escape\" ist keine Antwort"},
        {"enter", "\"enter\" ist keine Antwort"},
        {"keys Enter", "\"keys Enter\" ist keine Antwort"},
        {"keys:", "nach \"keys:\" fehlen die Tasten"},
        {"keys:  \t ", "nach \"keys:\" fehlen die Tasten"},
        {"keys: Entr", "\"Entr\" ist keine Taste"},
        {"keys: Down Ctrl+C", "\"Ctrl+C\" ist keine Taste"},
        {"keys: Shift+Tab", "\"Shift+Tab\" ist keine Taste"},
        {"keys: F4", "\"F4\" ist keine Taste"},
        {"keys: F2", "\"F2\" ist keine Taste"},
        {"keys: Alt+", "\"Alt+\" ist keine Taste"},
        {"keys: Alt+xy", "\"Alt+xy\" ist keine Taste"},
        {"keys: ab", "\"ab\" ist keine Taste"},
        {"keys: \xC3", "\"?\" ist keine Taste"},
        {"keys: \x7F", "\"?\" ist keine Taste"},
        {"\x1B[2J", "\"?[2J\" ist keine Antwort"},
    };
    for (const auto& [line, problem] : cases) {
        const AnswerLine parsed = parseAnswerLine(line);
        EXPECT_EQ(parsed.kind, AnswerLine::Kind::Invalid) << line;
        // One wrong key voids the whole line: "keys: Down Ctrl+C" gives no intents, not even the
        // valid Down.
        EXPECT_TRUE(parsed.intents.empty()) << line;
        // Only the start is compared, so a message may go on after the piece quoted here, for
        // instance with the forms allowed.
        EXPECT_EQ(parsed.problem.substr(0, problem.size()), problem) << line;
    }
}

} // namespace
} // namespace winkvor::answers
