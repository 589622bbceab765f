#include "menu/accelerator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

TEST(Accelerator, FindsTheCharacterAfterALoneAmpersand) {
    struct Case {
        const char* caption;
        std::optional<char32_t> expected;
    };
    for (const Case& c :
         {Case{"&Word", U'W'}, Case{"Fish && Chips", std::nullopt}, Case{"A&&B&c", U'c'},
          Case{"Ende&", std::nullopt}, Case{"no accelerator", std::nullopt}, Case{"&&&x", U'x'},
          Case{"\x84&\x8E", U'\u017D'}, // 0x8E in Windows-1252 is Ž
          Case{"&\xC4pfel", U'\u00C4'}, Case{"&1 Eins", U'1'}}) {
        EXPECT_EQ(acceleratorOf(c.caption), c.expected) << c.caption;
    }
}

TEST(Accelerator, MatchesEitherCase) {
    EXPECT_TRUE(acceleratorMatches(U'W', U'w'));
    EXPECT_TRUE(acceleratorMatches(U'w', U'W'));
    EXPECT_TRUE(acceleratorMatches(U'\u00C4', U'\u00E4'));
    EXPECT_TRUE(acceleratorMatches(U'\u0160', U'\u0161'));
    EXPECT_TRUE(acceleratorMatches(U'1', U'1'));
    EXPECT_FALSE(acceleratorMatches(U'W', U'V'));
    EXPECT_FALSE(acceleratorMatches(U'\u00D7', U'\u00F7')); // × and ÷ are no letters
    EXPECT_FALSE(acceleratorMatches(U'1', U'!'));
}

// The one reading of "&" that the window, the terminal, the screen reader's names and the
// checker share; the marks are where the checker finds a lone "&" before a blank or at the end.
TEST(MarkedCaption, ShownTextUnderlineKeyAndLoneMarks) {
    struct Case {
        const char* caption;
        std::string text;
        int underline;
        std::vector<std::size_t> lone_marks;
    };
    const Case cases[] = {
        {"", "", -1, {}},
        {"Editor", "Editor", -1, {}},
        {"Fish && Chips", "Fish & Chips", -1, {}},
        {"&a&b", "ab", 0, {0, 1}},
        {"A&&B&c", "A&Bc", 3, {3}},
        {"x& y", "x y", 1, {1}}, // the blank is underlined and is the key
        {"Ende&", "Ende", -1, {4}},
        {"&&&", "&", -1, {1}},
        {"&", "", -1, {0}},
    };
    for (const Case& c : cases) {
        const MarkedCaption<char> marked = markedCaption(c.caption);
        EXPECT_EQ(marked.text, c.text) << c.caption;
        EXPECT_EQ(marked.underline, c.underline) << c.caption;
        EXPECT_EQ(marked.lone_marks, c.lone_marks) << c.caption;
        if (c.underline < 0) {
            EXPECT_FALSE(marked.key()) << c.caption;
        } else {
            EXPECT_EQ(marked.key(), c.text[static_cast<std::size_t>(c.underline)]) << c.caption;
        }
    }
}

TEST(MarkedCaption, DoubledAmpersandsShowTheTextAsItIs) {
    for (const std::string text : {"Men\xFC & Co", "&&", "Ende&", "&x", "ohne"}) {
        const std::string doubled = withAmpersandsDoubled(text);
        const MarkedCaption<char> marked = markedCaption(doubled);
        EXPECT_EQ(marked.text, text) << doubled;
        EXPECT_EQ(marked.underline, -1) << doubled;
        EXPECT_TRUE(marked.lone_marks.empty()) << doubled;
    }
    EXPECT_EQ(withAmpersandsDoubled("a & b&&"), "a && b&&&&");
}

// The text a script gets for a label: as the button shows it, in UTF-8, without the padding.
TEST(MarkedCaption, ShownTextIsTheLabelAsRead) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"&Beenden                            ", "Beenden"},
        {"  Fish && Chips  ", "  Fish & Chips"},
        {"Gr\xFC\xDF&e \x80", "Gr\xC3\xBC\xC3\x9F"
                              "e \xE2\x82\xAC"},
        {"Ende&", "Ende"},
        {"& ", ""},
        {"                                    ", ""},
        {"", ""},
    };
    for (const auto& [label, shown] : cases) {
        EXPECT_EQ(shownText(label), shown) << label;
    }
}

} // namespace
} // namespace winkvor
