/*
 * Checks the rules behind the program's look without opening a window: style colours and how they
 * cycle, text contrast, accelerator letters, the inactivity timeout and the help pages. The tests
 * call plain functions, plus a clock that is handed the current time as an argument, so nothing
 * here has to sleep. Many are tables of input and expected result that stream the input into the
 * failure message, which tells a maintainer which row broke. They share no state, so their order
 * does not matter.
 */
#include "menu/accelerator.h"
#include "ui/help_texts.h"
#include "ui/inactivity.h"
#include "ui/styles.h"

#include <gtest/gtest.h>

#include <climits>

namespace winkvor {
namespace {

using forms::Color;

TEST(Palette, RowsAndOutOfRangeIndexes) {
    EXPECT_EQ(paletteRow(0), (StyleColors{Color::rgb(192, 220, 192), Color::rgb(160, 160, 164),
                                          Color::rgb(0, 128, 0)}));
    EXPECT_EQ(paletteRow(2), (StyleColors{Color::rgb(255, 251, 240), Color::rgb(255, 251, 240),
                                          Color::rgb(255, 0, 0)}));
    EXPECT_EQ(paletteRow(4)->panel, Color::rgb(128, 0, 0));
    // An index outside 0 to 4 gives an empty optional, not a wrapped or clamped row, so a caller
    // has to test the result before dereferencing it.
    for (std::int32_t bad : {-1, 5, 7, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(paletteRow(bad).has_value()) << bad;
    }
}

TEST(Palette, FiveTogglesComeBackFromEveryStyle) {
    for (std::int32_t start = 0; start < kStyleCount; ++start) {
        std::int32_t s = start;
        for (int i = 0; i < 5; ++i) {
            s = nextStyle(s);
        }
        EXPECT_EQ(s, start);
    }
}

// At start-up the stored index goes back one and forward one.
TEST(Palette, StoredIndexAtStartUp) {
    struct Case {
        std::int32_t stored;
        std::int32_t shown;
    };
    // The round trip keeps a valid index, turns one past the end into 0 and leaves a negative one
    // as it was. INT_MIN is the delicate row, because plainly subtracting one from it would
    // overflow.
    for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{5, 0}, Case{7, 0}, Case{-3, -3},
                          Case{INT_MAX, 0}, Case{INT_MIN, INT_MIN}}) {
        EXPECT_EQ(nextStyle(previousStyle(c.stored)), c.shown) << c.stored;
    }
}

TEST(Palette, NegativeIndexReachesStyleZeroOnTheThirdToggle) {
    // The round trip leaves -3 alone, and the toggles then step through -2 and -1, neither of
    // which has a row, to 0.
    std::int32_t s = nextStyle(previousStyle(-3));
    EXPECT_FALSE(paletteRow(s));
    s = nextStyle(s);
    EXPECT_FALSE(paletteRow(s));
    s = nextStyle(s);
    EXPECT_FALSE(paletteRow(s));
    s = nextStyle(s);
    EXPECT_EQ(s, 0);
}

TEST(Contrast, KnownRatios) {
    struct Case {
        Color a, b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) over relative luminance, so black and white
    // give 1.05 / 0.05 = 21 in either argument order. Blue has luminance 0.0722, hence 0.1222 /
    // 0.05 = 2.44 against black. The grey in the last row falls just short of the 4.5 required
    // below.
    const Case cases[] = {
        {Color::rgb(0, 0, 0), Color::rgb(255, 255, 255), 21.0},
        {Color::rgb(255, 255, 255), Color::rgb(0, 0, 0), 21.0},
        {Color::rgb(0, 0, 0), Color::rgb(128, 0, 0), 1.92},       // black on maroon
        {Color::rgb(0, 0, 0), Color::rgb(0, 0, 255), 2.44},       // black on blue
        {Color::rgb(255, 255, 255), Color::rgb(255, 0, 0), 4.00}, // white on red
        {Color::rgb(119, 119, 119), Color::rgb(255, 255, 255), 4.48},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

// Every pair of text and background that the windows draw, in every style: the page title,
// the status field and bars and the help text on the panel colour, a digit on the number and on
// the highlight colour.
TEST(Contrast, EveryStyleGivesEachTextAColourThatReads) {
    for (std::int32_t style = 0; style < kStyleCount; ++style) {
        // Dereferencing without a test relies on each index below kStyleCount having a row.
        const StyleColors row = *paletteRow(style);
        for (const Color background : {row.panel, row.number, row.highlight}) {
            const Color text = readableTextOn(background);
            EXPECT_TRUE(text == Color::rgb(0, 0, 0) || text == Color::rgb(255, 255, 255));
            // The bound can be met on every background: the black and white ratios multiply to 21,
            // so the better of the two is at least about 4.58.
            EXPECT_GE(contrastRatio(text, background), 4.5)
                << "style " << style << ", background " << int{background.r} << ","
                << int{background.g} << "," << int{background.b};
        }
    }
    EXPECT_EQ(readableTextOn(Color::rgb(128, 0, 0)), Color::rgb(255, 255, 255)); // maroon
    EXPECT_EQ(readableTextOn(Color::rgb(0, 0, 255)), Color::rgb(255, 255, 255)); // blue
    // Red takes black although it looks dark: black reaches about 5.25 on it, white only 4.00.
    EXPECT_EQ(readableTextOn(Color::rgb(255, 0, 0)), Color::rgb(0, 0, 0));       // red
    EXPECT_EQ(readableTextOn(kUnstyled.panel), Color::rgb(255, 255, 255));       // black
}

TEST(Accelerator, FindsTheCharacterAfterALoneAmpersand) {
    struct Case {
        const char* caption;
        std::optional<char32_t> expected;
    };
    // A doubled ampersand is consumed as a pair before the next character is looked at, so in
    // "&&&x" the third one marks x. An ampersand with nothing after it marks nothing. Captions are
    // bytes, while the result is a Unicode character.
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
    // These two are one code point apart, not 0x20 as W and w are, so flipping a single bit would
    // not be enough.
    EXPECT_TRUE(acceleratorMatches(U'\u0160', U'\u0161'));
    EXPECT_TRUE(acceleratorMatches(U'1', U'1'));
    EXPECT_FALSE(acceleratorMatches(U'W', U'V'));
    // This pair, like 1 and ! below, differs by exactly 0x20, so a case test that merely ignored
    // that bit would match them wrongly.
    EXPECT_FALSE(acceleratorMatches(U'\u00D7', U'\u00F7')); // × and ÷ are no letters
    EXPECT_FALSE(acceleratorMatches(U'1', U'!'));
}

TEST(Inactivity, WaitsInBoundedStepsUntilTheDeadline) {
    using namespace std::chrono;
    const InactivityClock::Clock::time_point t0{};
    InactivityClock clock(30);
    clock.restart(t0);
    EXPECT_EQ(clock.nextWait(t0), milliseconds(30000));
    EXPECT_FALSE(clock.expired(t0 + seconds(29)));
    // The deadline itself already counts as expired, and past it the wait is 0, not negative.
    EXPECT_TRUE(clock.expired(t0 + seconds(30)));
    EXPECT_EQ(clock.nextWait(t0 + seconds(31)), milliseconds(0));
    // Input restarts the count.
    clock.restart(t0 + seconds(20));
    EXPECT_FALSE(clock.expired(t0 + seconds(30)));
    // The restart at 20 s moves the deadline to 50 s, which leaves 20 s at the 30 s mark.
    EXPECT_EQ(clock.nextWait(t0 + seconds(30)), milliseconds(20000));
}

TEST(Inactivity, LargestTimeoutNeitherOverflowsNorWaitsTooLong) {
    using namespace std::chrono;
    const auto t0 = InactivityClock::Clock::now();
    InactivityClock clock(INT_MAX);
    clock.restart(t0);
    // INT_MAX seconds is about 68 years and would not fit a 32-bit count of milliseconds, so a
    // single wait is capped at kMaxStep. The caller has to ask again after each step until
    // expired() is true.
    EXPECT_EQ(clock.nextWait(t0), InactivityClock::kMaxStep);
    // 60 years of 365 days are 1,892,160,000 s, still below the 2,147,483,647 s of the timeout.
    EXPECT_FALSE(clock.expired(t0 + hours(24 * 365 * 60)));
    EXPECT_TRUE(clock.expired(t0 + seconds(INT_MAX)));
}

TEST(HelpTexts, CarryTheQuotedLinesAndCrLfBreaks) {
    struct Case {
        int page;
        const char* needle;
    };
    for (const Case& c : {Case{0, "Das Programm (WinKvor"},
                          Case{0, "\"Alt+F4\""},
                          Case{0, "\"*\""},
                          Case{0, "Windows NT"},
                          Case{0, "1001"},
                          Case{1, "+, -, PU, PD, Pos1, Ende, ESC, 0..9"},
                          Case{1, "\"Immer im Vordergrund\""},
                          Case{2, "Kvor.exe"},
                          Case{2, "36 statt 26"},
                          Case{3, "\"help | more\""},
                          Case{3, "#Name Programmgruppe 1\r\nName Programm 1\r\n"
                                  "      :\r\n#Name Programmgruppe 2\r\n      :"},
                          Case{3, "1001"},
                          Case{3, "Mauszeiger"},
                          Case{3, "als UTF-16 mit Byte Order Mark"},
                          Case{3, "\"&&\" ergibt ein \"&\""},
                          Case{3, "Ein \"&\" vor einem Leerzeichen unterstreicht das Leerzeichen"},
                          Case{3, "am Ende einer Beschriftung unterstreicht nichts"},
                          Case{4, "WinKvor menue2.dat 30 p"},
                          Case{4, "if errorlevel 1001 goto menu"},
                          Case{4, "#     <<   Einfache Kommandos (1)  >>"},
                          Case{4, "> Datenträgerbezeichnung von C: <"},
                          Case{5, "01..es wurden keine Parameter übergeben,"},
                          Case{5, "02..Menüdatei konnte nicht gelesen werden."}}) {
        const std::string text = helpPageText(c.page);
        EXPECT_NE(text.find(c.needle), std::string::npos) << c.page << ": " << c.needle;
    }
    for (int page = 0; page < kHelpPageCount; ++page) {
        const std::string text = helpPageText(page);
        // Each line feed must follow a carriage return. Testing i > 0 first keeps text[i - 1] in
        // range when a page starts with a line feed.
        for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "page " << page << " offset " << i;
        }
    }
    // A page number outside the range gives empty text, not an error.
    EXPECT_EQ(helpPageText(6), "");
    EXPECT_EQ(helpPageText(-1), "");
}

// Linux users type "WinKvor", Windows users "WinKvor.exe"; each build's pages say what its
// users type, and only that.
TEST(HelpTexts, NameTheProgramAsItsPlatformCallsIt) {
    // Both spellings are tested on either platform, because the flag is passed explicitly.
    for (const bool windows : {false, true}) {
        const std::string name(helpProgramName(windows));
        EXPECT_EQ(name, windows ? "WinKvor.exe" : "WinKvor");
        const std::string info = helpPageText(0, windows);
        const std::string programming = helpPageText(3, windows);
        EXPECT_NE(info.find("Das Programm (" + name + ") ist"), std::string::npos) << name;
        EXPECT_NE(programming.find("Der Aufruf: " + name + " Menüdatei [Sekunden] [p]"),
                  std::string::npos)
            << name;
        for (int page = 0; page < kHelpPageCount; ++page) {
            const std::string text = helpPageText(page, windows);
            EXPECT_EQ(text.find("@PROGRAMM@"), std::string::npos) << page;
            // Only this direction can be searched for, since "WinKvor" is itself part of
            // "WinKvor.exe".
            if (!windows) {
                EXPECT_EQ(text.find("WinKvor.exe"), std::string::npos) << page;
            }
        }
    }
#ifdef _WIN32
    // Without the flag, the pages must follow the platform of the build.
    EXPECT_EQ(helpPageText(0), helpPageText(0, true));
#else
    EXPECT_EQ(helpPageText(0), helpPageText(0, false));
#endif
}

} // namespace
} // namespace winkvor
