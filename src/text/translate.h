#pragma once

// Every text a user sees is written in German in the code and goes through tr() or trf(); the
// language is chosen once, at the first call (see language.h), and holds for the process.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace winkvor {

// The text in the chosen language, the German itself where no translation has it. Takes and
// gives texts that live as long as the program (literals). Async-signal-safe once the language
// is chosen.
const char* tr(const char* german);

// Marks a German text for translation where it is stored, to be shown with tr() later.
constexpr const char* textId(const char* german) {
    return german;
}

// One value for a placeholder of trf: a text for %s, a number for %d.
class FormatArg {
public:
    FormatArg(const char* text) : text_(text) {}
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const std::string& text) : text_(text) {}
    template <typename Number>
    requires std::is_integral_v<Number> FormatArg(Number number)
        : is_number_(true), number_(static_cast<std::int64_t>(number)) {}

    std::string shown() const;

private:
    std::string_view text_;
    bool is_number_ = false;
    std::int64_t number_ = 0;
};

// A text with placeholders, printf's way: %s and %d take the next value, %2$s the second, %%
// is one %. The format is always a literal of the program, never data; a value is written as
// it is whatever the placeholder's letter. Example: trf("Zeile %d: %s", {3, "zu lang"}).
std::string trf(const char* german_format, std::initializer_list<FormatArg> args);

// The same with the format as it is, untranslated.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);

namespace text {
// The code of the chosen language ("de", "en"), chosen at the first call.
std::string_view language();

// The line that ends the German --help texts, in English for a reader who does not read
// German: how to get the English texts. Empty in every other language, so it is no message
// to translate. Ends with "\n".
std::string_view englishHint(bool windows);
} // namespace text

} // namespace winkvor
