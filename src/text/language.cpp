#include "text/language.h"

#include "platform/environment.h"

#include <algorithm>

namespace winkvor::text {

namespace {

// Only the plain C locale makes gettext ignore LANGUAGE; "C.UTF-8" (Debian's default in
// containers, cron and SSH) is a locale like any other, whose language has no catalogue.
bool isCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX";
}

// "en_US.UTF-8@euro" -> "en_US"; "en-US" (a Windows name) -> "en_US".
std::string languageAndTerritory(std::string_view locale) {
    std::string out(locale.substr(0, locale.find_first_of(".@")));
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

// The catalogue for one locale name or LANGUAGE entry: the whole "en_GB", then "en".
std::string_view match(std::string_view entry, std::span<const std::string_view> available) {
    const std::string name = languageAndTerritory(entry);
    const std::string language = name.substr(0, name.find('_'));
    for (const std::string& candidate : {name, language}) {
        if (candidate == kSourceLanguage) {
            return kSourceLanguage;
        }
        for (const std::string_view code : available) {
            if (!candidate.empty() && candidate == code) {
                return code;
            }
        }
    }
    return {};
}

} // namespace

std::string chooseLanguage(const LanguageSettings& settings,
                           std::span<const std::string_view> available,
                           const std::vector<std::string>& ui_languages) {
    const std::string source(kSourceLanguage);
    const std::string_view locale = !settings.lc_all.empty()        ? settings.lc_all
                                    : !settings.lc_messages.empty() ? settings.lc_messages
                                                                    : settings.lang;
    if (locale.empty()) {
        if (ui_languages.empty()) {
            return source;
        }
        if (settings.language.empty()) {
            for (const std::string& ui : ui_languages) {
                if (const std::string_view found = match(ui, available); !found.empty()) {
                    return std::string(found);
                }
            }
            return source;
        }
        // LANGUAGE alone, on Windows: the display language is the locale, and it is not C.
    } else if (isCLocale(locale)) {
        return source;
    }
    if (!settings.language.empty()) {
        std::string_view list = settings.language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view entry = list.substr(0, colon);
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
            if (entry == "C" || entry == "POSIX") {
                return source;
            }
            if (const std::string_view found = match(entry, available); !found.empty()) {
                return std::string(found);
            }
        }
        return source;
    }
    const std::string_view found = match(locale, available);
    return found.empty() ? source : std::string(found);
}

// The variables as the process holds them (Git Bash, MSYS and Wine set LANG on Windows).
LanguageSettings languageSettings() {
    const auto variable = [](const char* name) {
        return platform::environmentVariable(name).value_or(std::string());
    };
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

} // namespace winkvor::text
