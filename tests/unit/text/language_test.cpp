/*
 * Checks how the language is chosen from the environment variables and, where these decide
 * nothing, from the system's display languages. German is the source language, so "de" is the
 * answer whenever no listed translation fits, although it is not among the available ones. One
 * table runs with English as the only translation; a second test adds a regional catalogue and
 * French.
 */
#include "text/language.h"

#include <gtest/gtest.h>

namespace winkvor::text {
namespace {

struct Choice {
    const char* name;
    // The rows fill this in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG; an empty string stands
    // for a variable that is not set.
    LanguageSettings settings;
    std::vector<std::string> ui_languages; // Windows' display languages; none on POSIX
    const char* expected;
};

// Once a source decides, later ones are not asked: LANGUAGE "fr:it" gives German even though LANG
// is en_US, and LANG "C.UTF-8" gives German even though the display language is English. Within a
// list, an untranslated entry is passed over, so "fr:en" gives English, but "C" or "de" ends the
// search with German.
const Choice kChoices[] = {
    {"Nothing", {}, {}, "de"},
    {"LangC", {"", "", "", "C"}, {}, "de"},
    {"LangPosix", {"", "", "", "POSIX"}, {}, "de"},
    {"LangCUtf8", {"", "", "", "C.UTF-8"}, {}, "de"},
    {"LangGerman", {"", "", "", "de_DE.UTF-8"}, {}, "de"},
    {"LangEnglishUs", {"", "", "", "en_US.UTF-8"}, {}, "en"},
    {"LangEnglishGbModifier", {"", "", "", "en_GB.ISO-8859-15@euro"}, {}, "en"},
    {"LangEnglishBare", {"", "", "", "en"}, {}, "en"},
    {"LangWithoutTranslation", {"", "", "", "fr_FR.UTF-8"}, {}, "de"},
    {"LcAllBeforeLang", {"", "en_US.UTF-8", "", "de_DE.UTF-8"}, {}, "en"},
    {"LcAllCBeforeLang", {"", "C", "", "en_US.UTF-8"}, {}, "de"},
    {"LcMessagesBeforeLang", {"", "", "en_US.UTF-8", "de_DE.UTF-8"}, {}, "en"},
    {"LcAllBeforeLcMessages", {"", "de_AT.UTF-8", "en_US.UTF-8", ""}, {}, "de"},
    {"LanguageListFirstTranslated", {"fr:en", "", "", "de_DE.UTF-8"}, {}, "en"},
    {"LanguageGermanFirst", {"de:en", "", "", "en_US.UTF-8"}, {}, "de"},
    {"LanguageWithTerritory", {"en_GB", "", "", "fr_FR.UTF-8"}, {}, "en"},
    {"LanguageNoneTranslated", {"fr:it", "", "", "en_US.UTF-8"}, {}, "de"},
    // gettext ignores LANGUAGE only under exactly C or POSIX.
    {"LanguageIgnoredInC", {"en", "", "", "C"}, {}, "de"},
    {"LanguageIgnoredInPosix", {"en", "", "", "POSIX"}, {}, "de"},
    {"LanguageIgnoredInLcAllC", {"en", "C", "", "en_US.UTF-8"}, {}, "de"},
    {"LanguageUsedInCUtf8", {"en", "", "", "C.UTF-8"}, {}, "en"},
    {"LanguageUsedInCutf8", {"en", "", "", "C.utf8"}, {}, "en"},
    {"LanguageUsedInLcAllCUtf8", {"en", "C.UTF-8", "", ""}, {}, "en"},
    {"LanguageGermanInCUtf8", {"de", "", "", "C.UTF-8"}, {}, "de"},
    {"CUtf8AloneGerman", {"", "", "", "C.utf8"}, {}, "de"},
    {"LanguageIgnoredWithoutLocale", {"en", "", "", ""}, {}, "de"},
    {"LanguageCEntryStops", {"C:en", "", "", "en_US.UTF-8"}, {}, "de"},
    {"LanguageEmptyEntries", {"::en", "", "", "fr_FR"}, {}, "en"},
    {"WindowsEnglish", {}, {"en-US"}, "en"},
    {"WindowsGerman", {}, {"de-DE", "en-US"}, "de"},
    {"WindowsFirstTranslated", {}, {"fr-FR", "en-GB"}, "en"},
    {"WindowsNoneTranslated", {}, {"fr-FR", "it-IT"}, "de"},
    {"WindowsLangDecides", {"", "", "", "C.UTF-8"}, {"en-US"}, "de"},
    {"WindowsLangEnglish", {"", "", "", "en_US.UTF-8"}, {"de-DE"}, "en"},
    {"WindowsLanguageAlone", {"en", "", "", ""}, {"de-DE"}, "en"},
    {"WindowsLanguageAloneUntranslated", {"fr", "", "", ""}, {"en-US"}, "de"},
};

class LanguageChoice : public testing::TestWithParam<Choice> {};

TEST_P(LanguageChoice, FollowsTheVariablesThenTheDisplayLanguages) {
    const Choice& c = GetParam();
    // German is left out on purpose: a result of "de" then shows the fallback to the source texts.
    const std::string_view available[] = {"en"};
    EXPECT_EQ(chooseLanguage(c.settings, available, c.ui_languages), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageChoice, testing::ValuesIn(kChoices),
                         [](const auto& row) { return std::string(row.param.name); });

// A regional catalogue wins over the language's own where both are there.
TEST(LanguageChoice, TerritoryBeforeLanguage) {
    const std::string_view available[] = {"en", "en_GB", "fr"};
    // The exact territory is tried first; en_US has no catalogue of its own and falls back to "en"
    // in the next line.
    EXPECT_EQ(chooseLanguage({"", "", "", "en_GB.UTF-8"}, available), "en_GB");
    EXPECT_EQ(chooseLanguage({"", "", "", "en_US.UTF-8"}, available), "en");
    // Order in the list counts, not order in the catalogues: "it" is missing, so "fr" wins before
    // "en" is reached.
    EXPECT_EQ(chooseLanguage({"it:fr:en", "", "", "de_DE"}, available), "fr");
    EXPECT_EQ(chooseLanguage({}, available, {"fr-CA"}), "fr");
}

} // namespace
} // namespace winkvor::text
