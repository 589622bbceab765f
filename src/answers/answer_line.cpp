#include "answers/answer_line.h"

#include "menu/codepage.h"
#include "menu/printable.h"
#include "text/translate.h"

#include <algorithm>
#include <array>
#include <optional>

namespace winkvor::answers {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A piece of the line as the one line on stderr may show it: no control characters.
std::string shown(std::string_view text) {
    return printableFileName(text, Unprintable::QuestionMark);
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && sameWord(text.substr(0, word.size()), word);
}

struct NamedKey {
    std::string_view name;
    Key key;
};

// Two names where people say both (PgDn and PageDown, Esc and Escape, Pos1 on German keyboards).
constexpr std::array<NamedKey, 17> kNamedKeys{{
    {"Enter", Key::Enter},
    {"Return", Key::Enter},
    {"Esc", Key::Escape},
    {"Escape", Key::Escape},
    {"PgUp", Key::PageUp},
    {"PageUp", Key::PageUp},
    {"PgDn", Key::PageDown},
    {"PageDown", Key::PageDown},
    {"Home", Key::Home},
    {"Pos1", Key::Home},
    {"End", Key::End},
    {"Ende", Key::End},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"F1", Key::F1},
}};

std::optional<Key> namedKey(std::string_view name) {
    for (const NamedKey& key : kNamedKeys) {
        if (sameWord(name, key.name)) {
            return key.key;
        }
    }
    return std::nullopt;
}

// One character of UTF-8, as a code point; nothing unless `text` is exactly one.
std::optional<char32_t> singleCharacter(std::string_view text) {
    const std::size_t length = utf8SequenceLength(text, 0);
    if (text.empty() || length != text.size()) {
        return std::nullopt;
    }
    return utf8CodePoint(text);
}

AnswerLine invalid(std::string problem) {
    AnswerLine line;
    line.kind = AnswerLine::Kind::Invalid;
    line.problem = std::move(problem);
    return line;
}

AnswerLine answer(std::vector<Intent> intents) {
    AnswerLine line;
    line.kind = AnswerLine::Kind::Answer;
    line.intents = std::move(intents);
    return line;
}

// "Alt+b", "alt+F4", "PgDn", "3", "ä": one key as a person presses it. Modifiers play no part in
// the menu's key tables, so Alt with a named key is that key; Alt with a character is the
// button whose label marks it, and Alt+F4 is the close box. Shift and Ctrl are not taken: the
// character they type is written as itself.
std::optional<Intent> parseKey(std::string_view token) {
    const bool alt = token.size() > 4 && startsWithWord(token, "alt+");
    const std::string_view key = alt ? token.substr(4) : token;
    const Intent::Kind typed = alt ? Intent::Kind::Accelerator : Intent::Kind::Character;
    if (const std::optional<char32_t> c = singleCharacter(key)) {
        if (*c < 0x20 || *c == 0x7F) {
            return std::nullopt;
        }
        return Intent{typed, Key::Character, static_cast<int>(*c)};
    }
    if (sameWord(key, "Space")) {
        return Intent{typed, Key::Character, ' '};
    }
    if (sameWord(key, "F4")) {
        return alt ? std::optional<Intent>(Intent{Intent::Kind::CloseBox}) : std::nullopt;
    }
    if (const std::optional<Key> named = namedKey(key)) {
        return Intent{Intent::Kind::Key, *named};
    }
    return std::nullopt;
}

AnswerLine parseKeys(std::string_view rest) {
    std::vector<Intent> intents;
    while (true) {
        rest = trimmed(rest);
        if (rest.empty()) {
            break;
        }
        const std::size_t end = std::min(rest.find(' '), rest.find('\t'));
        const std::string_view token = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        const std::optional<Intent> intent = parseKey(token);
        if (!intent) {
            return invalid(trf("\"%s\" ist keine Taste (Tasten: %s, ein Zeichen, Alt+Zeichen, "
                               "Alt+F4)",
                               {shown(token), keyNames()}));
        }
        intents.push_back(*intent);
    }
    if (intents.empty()) {
        return invalid(tr("nach \"keys:\" fehlen die Tasten"));
    }
    return answer(std::move(intents));
}

// Digits only, so "+3", "3.0" and "0x10" are no number; more than three digits are a number
// out of range.
std::optional<int> buttonNumber(std::string_view text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (digits.size() > 3) {
        return 1000;
    }
    int n = 0;
    for (const char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string_view keyNames() {
    return "Enter Esc PgUp PgDn Home End Up Down Left Right F1 Space";
}

AnswerLine parseAnswerLine(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
        return {};
    }
    if (const std::optional<int> n = buttonNumber(line)) {
        if (*n < 1 || *n > 200) {
            return invalid(trf("%s ist keine Schaltfläche (1 bis 200)", {shown(line)}));
        }
        return answer({{Intent::Kind::Click, Key::Enter, *n}});
    }
    if (sameWord(line, "esc")) {
        return answer({{Intent::Kind::CloseBox}});
    }
    if (sameWord(line, "timeout")) {
        return answer({{Intent::Kind::TimeRunsOut}});
    }
    if (startsWithWord(line, "keys:")) {
        return parseKeys(line.substr(5));
    }
    return invalid(trf("\"%s\" ist keine Antwort (eine Schaltfläche 1 bis 200, esc, timeout oder "
                       "keys: und Tasten)",
                       {shown(line)}));
}

} // namespace winkvor::answers
