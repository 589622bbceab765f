#pragma once

// Which language the program speaks: German is its own, the texts in the code; a translation is
// a catalogue named by its language code ("en"), built in from po/<code>.po.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace winkvor::text {

inline constexpr std::string_view kSourceLanguage = "de";

// The variables that choose, as the environment holds them; empty stands for unset.
struct LanguageSettings {
    std::string language;    // LANGUAGE: a list such as "fr:en"
    std::string lc_all;      // LC_ALL
    std::string lc_messages; // LC_MESSAGES
    std::string lang;        // LANG
};

// The code of the language to show, one of `available` or kSourceLanguage, by the rules of the
// C library's message catalogues: the locale is the first of LC_ALL, LC_MESSAGES, LANG that is
// set; exactly C and POSIX give the source language and ignore LANGUAGE; otherwise (also under
// "C.UTF-8") LANGUAGE's first entry with a catalogue decides, else the locale's language. An entry
// matches as "en_GB" and as "en"; "de" and a "C" entry in LANGUAGE give German. `ui_languages` are
// the user's display languages ("en-US", "de-DE"), first the preferred one: they stand for the
// locale when none of the four variables is set (Windows). Empty on POSIX. Examples: {lang
// "en_US.UTF-8"} -> "en"; {language "fr:en", lang "de_DE"} -> "en"; {language "en", lang "C"} ->
// "de"; {language "en", lang "C.UTF-8"} -> "en"; {} with ui {"fr-FR", "en-US"} -> "en".
std::string chooseLanguage(const LanguageSettings& settings,
                           std::span<const std::string_view> available,
                           const std::vector<std::string>& ui_languages = {});

// The platform's part: the variables (and on Windows the display languages) of this process.
LanguageSettings languageSettings();
std::vector<std::string> userInterfaceLanguages();

} // namespace winkvor::text
