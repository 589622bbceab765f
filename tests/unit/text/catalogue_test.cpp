/*
 * Checks the translations against the German source messages and the formatter that fills them.
 * Each source message must be found in each catalogue, not empty, with the same placeholders for
 * the same values. The sort order is tested too, because the look-up relies on it. A table then
 * feeds one fixed pair of values through different formats.
 */
#include "text/catalogue.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>

namespace winkvor::text {
namespace {

// The placeholders of a format by the value they take: "%s %d" and "%2$d %1$s" are the same.
std::vector<std::string> placeholders(const std::string& format) {
    // Group 2 and 3 hold the number and letter of "%2$d", group 4 the letter of a plain "%d".
    // Group 4 may be empty, so a lone "%" at the end is still listed, as "1:" if it comes first,
    // and fails the check for s and d.
    static const std::regex directive("%(%|([0-9]+)\\$([a-z])|([^%0-9]?))");
    std::vector<std::string> out;
    for (std::sregex_iterator it(format.begin(), format.end(), directive), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m.str() == "%%") {
            continue;
        }
        // A plain directive takes the next position: "%s %d" gives "1:s" and "2:d". "%2$d %1$s"
        // gives "2:d" and "1:s", which the sort below brings into the same order.
        const std::string position = m[2].matched ? m[2].str() : std::to_string(out.size() + 1);
        out.push_back(position + ":" + (m[2].matched ? m[3].str() : m[4].str()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Catalogues, EveryMessageInEveryLanguageWithItsPlaceholders) {
    ASSERT_FALSE(catalogues().empty());
    ASSERT_FALSE(sourceMessages().empty());

    for (const char* german : sourceMessages()) {
        const std::vector<std::string> source = placeholders(german);
        for (const std::string& p : source) {
            // Only what trf() fills: a %i or %ld would be shown as it stands.
            EXPECT_TRUE(p.ends_with(":s") || p.ends_with(":d")) << p << " in: " << german;
        }
        for (const Catalogue& c : catalogues()) {
            const char* translated = lookUp(c, german);
            // This must stop the test, because the next lines build strings from the pointer.
            ASSERT_NE(translated, nullptr) << c.language << " lacks: " << german;
            EXPECT_NE(std::string(translated), "") << c.language << ": " << german;
            EXPECT_EQ(placeholders(translated), source) << c.language << ": " << german;
        }
    }
}

TEST(Catalogues, SortedForTheLookUp) {
    for (const Catalogue& c : catalogues()) {
        for (std::size_t i = 1; i < c.messages.size(); ++i) {
            // Strictly less, so a message listed twice fails as well as one out of order.
            EXPECT_LT(std::strcmp(c.messages[i - 1].german, c.messages[i].german), 0)
                << c.language << ": " << c.messages[i].german;
        }
    }
}

struct Formatted {
    const char* name;
    const char* format;
    std::string expected;
};

class FormatText : public testing::TestWithParam<Formatted> {};

TEST_P(FormatText, FillsThePlaceholders) {
    const Formatted& f = GetParam();
    // Each row gets the same two values, a text and then a number. A directive without a value
    // becomes empty, while an unknown one stays as written.
    EXPECT_EQ(formatText(f.format, {"menu.dat", 42}), f.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatText,
                         testing::Values(Formatted{"InOrder", "%s: %d", "menu.dat: 42"},
                                         Formatted{"Numbered", "%2$d in %1$s", "42 in menu.dat"},
                                         Formatted{"Percent", "100%% %s", "100% menu.dat"},
                                         Formatted{"NumberForText", "%d %s", "menu.dat 42"},
                                         Formatted{"TooMany", "%s %d %s", "menu.dat 42 "},
                                         Formatted{"UnknownDirective", "%x %s %", "%x menu.dat %"},
                                         Formatted{"NumberOutOfRange", "%9$s|%0$s", "|%0$s"}),
                         [](const auto& row) { return std::string(row.param.name); });

// A value that holds "%s" is written as it is, never read as a format.
TEST(FormatText, ValuesAreNeverFormats) {
    EXPECT_EQ(formatText("[%s] [%s]", {"%s%d%1$s", "x"}), "[%s%d%1$s] [x]");
}

} // namespace
} // namespace winkvor::text
