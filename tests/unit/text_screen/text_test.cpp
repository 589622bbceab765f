/*
 * Checks how captions, bytes and style colours are turned into what a terminal can show. A caption
 * first loses its ampersands and gets the index of its accelerator; that result can then be cut to
 * a field's width, which may drop the accelerator again. Other tests cover decoding bytes to code
 * points and spelling text out for terminals without Unicode. For colours, one function maps RGB
 * to a palette number and another maps the number back to the RGB that xterm shows, so that
 * contrast can be measured on the displayed colours. The tests share no state.
 */
#include "engine/styles.h"
#include "text_screen/colours.h"
#include "text_screen/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor::term {
namespace {

// The accelerator is an index into the shown text, not into the caption with its ampersands; -1
// means there is none.
struct CaptionCase {
    const char* name;
    std::u32string caption;
    bool unicode;
    std::u32string text;
    int accelerator;
};

class Caption : public testing::TestWithParam<CaptionCase> {};

TEST_P(Caption, ShowsAsTheWindowDoes) {
    const CaptionCase& c = GetParam();
    const ShownCaption shown = shownCaption(c.caption, c.unicode);
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.accelerator, c.accelerator);
}

// In "A&&B&c" the pair becomes one "&" and the lone one marks c, at index 3 of "A&Bc". Of several
// lone ampersands the first sets the accelerator and the later ones just vanish. Without Unicode
// the index counts spelled-out letters: "ä&b" becomes "aeb" with b at 2. Escape and the C1 control
// 0x9B become "?", so a caption cannot start a terminal control sequence. The row names end up in
// the test names, so they must be unique and contain no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, Caption,
    testing::Values(CaptionCase{"Plain", U"Editor", true, U"Editor", -1},
                    CaptionCase{"Accelerator", U"&Word", true, U"Word", 0},
                    CaptionCase{"DoubleAmpersand", U"Fish && Chips", true, U"Fish & Chips", -1},
                    CaptionCase{"SecondLoneVanishes", U"&a&b", true, U"ab", 0},
                    CaptionCase{"AfterDouble", U"A&&B&c", true, U"A&Bc", 3},
                    CaptionCase{"TrailingAmpersand", U"Ende&", true, U"Ende", -1},
                    CaptionCase{"Umlaut", U"&Über", true, U"Über", 0},
                    CaptionCase{"UmlautSpelledOut", U"Gr&üße", false, U"Gruesse", 2},
                    CaptionCase{"AfterSpelledOut", U"ä&b", false, U"aeb", 2},
                    CaptionCase{"ControlsNeverReachTheTerminal", U"a\x1B[2Jb\x9B", true, U"a?[2Jb?",
                                -1}),
    [](const auto& row) { return std::string(row.param.name); });

// Fields of 10 cells.
TEST(FittedCaption, ALabelLongerThanItsFieldIsCutWithABlankToSpare) {
    struct Case {
        const char* name;
        ShownCaption shown;
        std::u32string text;
        int accelerator;
    };
    // Exactly 10 characters still fit. "Gruesse" with its padding has 13, but only blanks are
    // lost, so no "~" appears. A longer label keeps 8 characters plus "~", 9 cells in all, which
    // leaves one blank before whatever follows. An accelerator at index 11 lies beyond those 8 and
    // becomes -1, since it would otherwise point past the text.
    const Case cases[] = {
        {"fits", {U"Editor", 0}, U"Editor", 0},
        {"fills the field", {U"Uebersicht", 9}, U"Uebersicht", 9},
        {"padding blanks go first", {U"Gruesse      ", 2}, U"Gruesse   ", 2},
        {"too long", {U"Uebersichten", 0}, U"Uebersic~", 0},
        {"too long, accelerator cut off", {U"Aepfel und Birnen", 11}, U"Aepfel u~", -1},
        {"too long after the padding", {U"Uebersichten   ", 3}, U"Uebersic~", 3},
    };
    for (const Case& c : cases) {
        const ShownCaption fitted = fittedCaption(c.shown, 10);
        EXPECT_EQ(fitted.text, c.text) << c.name;
        EXPECT_EQ(fitted.accelerator, c.accelerator) << c.name;
    }
}

TEST(ForTerminal, FallbackSpellsOutAndMarksTheRest) {
    // The umlaut and the euro sign grow to several letters, quotes and the dash get ASCII forms,
    // and é, which has no spelling here, becomes "?". With Unicode the text passes unchanged.
    EXPECT_EQ(forTerminal(U"Menü € „x“ – é", false), U"Menue EUR \"x\" - ?");
    EXPECT_EQ(forTerminal(U"Menü € é", true), U"Menü € é");
}

TEST(DecodeUtf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA4\xE2\x82\xAC"), U"aä€");
    EXPECT_EQ(decodeUtf8("a\xC3"), U"a\uFFFD");
    // The literal is split because b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              U"\uFFFDb");
    // An overlong form of "/": it must not decode to a slash, and each of the two bytes yields its
    // own replacement character.
    EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");
}

TEST(FromCp1252, TheModelsBytesAsCodePoints) {
    // FC and DF keep their value as code points, but 80 must be looked up: it is the euro sign,
    // U+20AC.
    EXPECT_EQ(fromCp1252("Gr\xFC\xDF"
                         "e \x80"),
              U"Grüße €");
}

struct ColourCase {
    const char* name;
    forms::Color colour;
    int colours;
    int expected;
};

class TerminalColour : public testing::TestWithParam<ColourCase> {};

TEST_P(TerminalColour, NearestOfThePalette) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(terminalColour(c.colour, c.colours), c.expected);
}

// With 256 colours the result need not be an exact match even where one exists: pure red gives
// 124, which xterm shows as (175, 0, 0), not 196. With 8 colours, red and maroon share number 1.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalColour,
    testing::Values(ColourCase{"RedOf8", forms::Color::rgb(255, 0, 0), 8, 1},
                    ColourCase{"BlueOf8", forms::Color::rgb(0, 0, 255), 8, 4},
                    ColourCase{"YellowOf8", forms::Color::rgb(255, 255, 0), 8, 3},
                    ColourCase{"CreamOf8", forms::Color::rgb(255, 251, 240), 8, 7},
                    ColourCase{"MaroonOf8", forms::Color::rgb(128, 0, 0), 8, 1},
                    ColourCase{"RedOf256", forms::Color::rgb(255, 0, 0), 256, 124},
                    ColourCase{"GreenOf256", forms::Color::rgb(0, 128, 0), 256, 34},
                    ColourCase{"SkyBlueOf256", forms::Color::rgb(166, 202, 240), 256, 153},
                    ColourCase{"MedGrayOf256", forms::Color::rgb(160, 160, 164), 256, 247}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TerminalColour, TheFiveStylesStayApartIn256Colours) {
    for (int style = 0; style < kStyleCount; ++style) {
        const StyleColors row = *paletteRow(style);
        EXPECT_NE(terminalColour(row.panel, 256), terminalColour(row.highlight, 256)) << style;
    }
}

// Every text the terminal menu draws on a style's colour (the page title, status and help on the
// panel colour, a digit on the number and on the highlight colour) reads easily in xterm's
// colours, with 8 and with 256 of them; and the highlighted digit stands out from the others.
TEST(TerminalColour, EveryStyleReadsWithEightAnd256Colours) {
    for (int style = 0; style < kStyleCount; ++style) {
        const StyleColors row = *paletteRow(style);
        for (const int count : {8, 256}) {
            for (const forms::Color background : {row.panel, row.number, row.highlight}) {
                // The text colour is chosen from the style's own RGB, but contrast is measured
                // between the two colours as xterm shows them; a coarse palette can move the
                // background away from the RGB the choice was based on.
                const forms::Color text = xtermColour(textColourOn(background));
                const forms::Color shown = xtermColour(terminalColour(background, count));
                EXPECT_GE(contrastRatio(text, shown), 4.5)
                    << "style " << style << ", " << count << " colours, background "
                    << int{background.r} << "," << int{background.g} << "," << int{background.b};
            }
            EXPECT_NE(terminalColour(row.number, count), terminalColour(row.highlight, count))
                << "style " << style << ", " << count << " colours";
        }
    }
}

// From 16 the number is 16 + 36r + 6g + b with levels 0 to 5: 34 is 16 + 6 * 3, green level 3,
// shown as 175. From 232 the greys are 8 + 10n, so 255 has n = 23 and gives 238.
TEST(XtermColour, BasicCubeAndGreyRamp) {
    EXPECT_EQ(xtermColour(1), forms::Color::rgb(205, 0, 0));
    EXPECT_EQ(xtermColour(16), forms::Color::rgb(0, 0, 0));
    EXPECT_EQ(xtermColour(34), forms::Color::rgb(0, 175, 0));
    EXPECT_EQ(xtermColour(231), forms::Color::rgb(255, 255, 255));
    EXPECT_EQ(xtermColour(232), forms::Color::rgb(8, 8, 8));
    EXPECT_EQ(xtermColour(255), forms::Color::rgb(238, 238, 238));
}

// The result is palette number 0 or 7, both among the first 8, so it suits either palette size.
// Full blue counts as dark despite its channel of 255.
TEST(TextColourOn, BlackOnLightWhiteOnDark) {
    EXPECT_EQ(textColourOn(forms::Color::rgb(255, 255, 0)), 0);
    EXPECT_EQ(textColourOn(forms::Color::rgb(128, 0, 0)), 7);
    EXPECT_EQ(textColourOn(forms::Color::rgb(0, 0, 255)), 7);
}

} // namespace
} // namespace winkvor::term
