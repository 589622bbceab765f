/*
 * Compares captions, preselection and accelerator lookup with tables of expected results, without
 * opening a window. The caption functions turn an index, a code or a label into text, while
 * applyPreselection changes the Navigation it is given. The accelerator cases share one hand-built
 * MenuModel layout, made anew for each case.
 */
#include "engine/main_window_logic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace winkvor {
namespace {

TEST(PageCaption, TwoDigitsFromOneToTwenty) {
    // The argument counts from 0 and the caption from 1, so index 8 gives "09".
    EXPECT_EQ(pageCaption(0), "01");
    EXPECT_EQ(pageCaption(8), "09");
    EXPECT_EQ(pageCaption(9), "10");
    EXPECT_EQ(pageCaption(19), "20");
}

TEST(ErrorCaption, CarriesTheCodeWithALeadingZero) {
    const std::string text =
        ": Das Programm wurde ohne oder mit falschen Kommandozeilenparametern gestartet!  "
        ">> HILFE <<";
    EXPECT_EQ(errorCaption(1), "Fehler 01" + text);
    EXPECT_EQ(errorCaption(2), "Fehler 02" + text);
}

// Labels as the reader keeps them, padded with blanks to 36 bytes.
std::string padded(std::string label) {
    // The length is in bytes, one for each character of a stored label; a label longer than 36
    // would be cut here.
    label.resize(36, ' ');
    return label;
}

TEST(ButtonCaption, EachAmpersandTakenFromTheTextAddsABlank) {
    struct Case {
        const char* name;
        std::string label;
        std::string caption;
    };
    // A pair "&&" counts as one ampersand taken: "A&&B&c" gains one blank for the pair and one for
    // the accelerator. In the umlaut case six label bytes leave 30 blanks of padding, plus one for
    // the ampersand. Its literal is split after \xDF because the escape would otherwise take in
    // the "e" as another hex digit.
    const Case cases[] = {
        {"no ampersand", padded("Editor"), padded("Editor")},
        {"an accelerator", padded("&Beenden"), padded("&Beenden") + " "},
        {"a drawn ampersand", padded("Fish && Chips"), padded("Fish && Chips") + " "},
        {"both", padded("A&&B&c"), padded("A&&B&c") + "  "},
        {"an ampersand before a blank", padded("x& y"), padded("x& y") + " "},
        {"an ampersand at the end", std::string(35, 'x') + "&", std::string(35, 'x') + "& "},
        {"umlauts become UTF-8",
         padded("&Gr\xF6\xDF"
                "e"),
         "&Gr\u00F6\u00DFe" + std::string(36 - 6, ' ') + " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buttonCaption(c.label), c.caption) << c.name;
    }
}

struct PreselectCase {
    const char* name;
    std::optional<Preselection> preselection;
    int page_after;
    int selection_after;
};

class ApplyPreselection : public testing::TestWithParam<PreselectCase> {};

TEST_P(ApplyPreselection, TakesPageAndSelectionWithinRange) {
    // A new Navigation stands on page 0 with selection 1, which the case without a preselection
    // expects to find unchanged.
    Navigation nav;
    applyPreselection(nav, GetParam().preselection);
    EXPECT_EQ(nav.page_index, GetParam().page_after);
    EXPECT_EQ(nav.selection, GetParam().selection_after);
}

// Page and selection are judged separately: {24, 10} leaves the page at 0 but still takes
// selection 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyPreselection,
    testing::Values(PreselectCase{"None", std::nullopt, 0, 1},
                    PreselectCase{"Last15", Preselection{1, 5}, 1, 5},
                    PreselectCase{"Last200", Preselection{19, 10}, 19, 10},
                    PreselectCase{"ClosedLastTimeBecomesOne", Preselection{0, 0}, 0, 1},
                    PreselectCase{"NegativeBecomesOne", Preselection{0, -5}, 0, 1},
                    PreselectCase{"PageBeyondTwentyIgnored", Preselection{24, 10}, 0, 10}),
    [](const auto& row) { return std::string(row.param.name); });

// Page index 2 holds "&Word" at position 4, "Fish && Chips" at 5 and "&über" at 7.
MenuModel menuWithAccelerators() {
    MenuModel menu;
    const auto put = [&menu](int k, const std::string& text) {
        for (const char c : text) {
            // The cast keeps 0xFC at 252; where char is signed it would otherwise be negative.
            menu.buttonLabel(2, k).append(static_cast<std::uint8_t>(c));
        }
    };
    put(4, "&Word");
    put(5, "Fish && Chips");
    put(7, "&\xFC"
           "ber");
    // A second "w" further down, so that the expected 4 shows that the first match wins.
    put(9, "Second &word");
    return menu;
}

struct AcceleratorCase {
    const char* name;
    int page_index;
    char32_t typed;
    int position;
};

class AcceleratorPosition : public testing::TestWithParam<AcceleratorCase> {};

TEST_P(AcceleratorPosition, FindsTheFirstButtonWithTheCharacter) {
    EXPECT_EQ(acceleratorPosition(menuWithAccelerators(), GetParam().page_index, GetParam().typed),
              GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceleratorPosition,
                         testing::Values(AcceleratorCase{"LowerCase", 2, U'w', 4},
                                         AcceleratorCase{"UpperCase", 2, U'W', 4},
                                         AcceleratorCase{"UmlautEitherCase", 2, U'\u00DC', 7},
                                         AcceleratorCase{"DoubledAmpersandIsNone", 2, U'&', 0},
                                         AcceleratorCase{"LetterAfterDoubledAmpersandIsNone", 2,
                                                         U'c', 0},
                                         AcceleratorCase{"OtherPageHasNone", 3, U'w', 0},
                                         AcceleratorCase{"DigitIsNone", 2, U'4', 0}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace winkvor
