/*
 * Picks one catalogue for the process, looks texts up in it and fills in their placeholders. Both
 * tr and language go through chosenCatalogue, which works out an index at the first call and keeps
 * it in an atomic. trf translates the format before formatText fills it, so a translation can
 * reorder the values with numbered placeholders. A text without a translation comes back in
 * German.
 */
#include "text/translate.h"

#include "text/catalogue.h"
#include "text/language.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace winkvor {

namespace {

// Both markers are negative, so neither can be mistaken for a catalogue index.
constexpr int kUnchosen = -2;
constexpr int kSource = -1;

// The index of the chosen catalogue, or kSource; chosen once, and the same by every thread
// that races to choose it first.
std::atomic<int> chosen{kUnchosen};

int chosenCatalogue() {
    int index = chosen.load(std::memory_order_acquire);
    if (index != kUnchosen) {
        return index;
    }
    std::vector<std::string_view> codes;
    for (const text::Catalogue& c : text::catalogues()) {
        codes.push_back(c.language);
    }
    const std::string code =
        text::chooseLanguage(text::languageSettings(), codes, text::userInterfaceLanguages());
    // A code that names no catalogue becomes kSource, and tr then returns its argument unchanged.
    const auto found = std::find(codes.begin(), codes.end(), code);
    index = found == codes.end() ? kSource : static_cast<int>(found - codes.begin());
    int expected = kUnchosen;
    // Only the first exchange succeeds. A thread that comes later leaves the stored index alone,
    // and the load below returns the winner's choice instead of its own.
    chosen.compare_exchange_strong(expected, index, std::memory_order_acq_rel);
    return chosen.load(std::memory_order_acquire);
}

} // namespace

namespace text {

const char* lookUp(const Catalogue& catalogue, const char* german) {
    const auto messages = catalogue.messages;
    // The binary search relies on the messages being sorted in strcmp's order. It finds the first
    // text not less than the key, which may be another text, hence the test for equality
    // afterwards.
    const auto it = std::lower_bound(
        messages.begin(), messages.end(), german,
        [](const Message& m, const char* key) { return std::strcmp(m.german, key) < 0; });
    return it != messages.end() && std::strcmp(it->german, german) == 0 ? it->translated : nullptr;
}

std::string_view language() {
    const int index = chosenCatalogue();
    return index == kSource ? kSourceLanguage
                            : catalogues()[static_cast<std::size_t>(index)].language;
}

std::string_view englishHint(bool windows) {
    if (language() != kSourceLanguage) {
        return {};
    }
    return windows ? "In English: set LANGUAGE=en (or LANG=en_US.UTF-8) before the call.\n"
                   : "In English: LANG=en_US.UTF-8 or LANGUAGE=en before the command.\n";
}

} // namespace text

const char* tr(const char* german) {
    const int index = chosenCatalogue();
    if (index == kSource) {
        return german;
    }
    const char* translated =
        text::lookUp(text::catalogues()[static_cast<std::size_t>(index)], german);
    return translated != nullptr ? translated : german;
}

std::string FormatArg::shown() const {
    return is_number_ ? std::to_string(number_) : std::string(text_);
}

// Numbered placeholders do not advance `next`, which counts the plain ones only: "%2$s %s" with
// {"a", "b"} gives "b a".
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            ++i;
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %s, %d or %N$s, %N$d; anything else is written as it stands.
        std::size_t j = i + 1;
        std::size_t position = 0;
        // The limit on `position` ends the loop after a few digits, so a long run of them cannot
        // overflow.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && position < 100) {
            position = position * 10 + static_cast<std::size_t>(format[j] - '0');
            ++j;
        }
        const bool positional = position > 0 && j < format.size() && format[j] == '$';
        if (positional) {
            ++j;
        } else {
            // Digits without a '$' are no position: for "%5d" the scan goes back to the '5', only
            // the '%' is copied, and "5d" follows as plain text.
            j = i + 1;
        }
        if (j < format.size() && (format[j] == 's' || format[j] == 'd')) {
            const std::size_t index = positional ? position - 1 : next++;
            // A placeholder without a value writes nothing, but is still consumed.
            if (index < args.size()) {
                out += (args.begin() + index)->shown();
            }
            i = j + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string trf(const char* german_format, std::initializer_list<FormatArg> args) {
    return formatText(tr(german_format), args);
}

} // namespace winkvor
