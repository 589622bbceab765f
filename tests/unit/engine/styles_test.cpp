#include "engine/styles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace winkvor {
namespace {

using forms::Color;

TEST(Palette, RowsAndOutOfRangeIndexes) {
    EXPECT_EQ(paletteRow(0), (StyleColors{Color::rgb(192, 220, 192), Color::rgb(160, 160, 164),
                                          Color::rgb(0, 128, 0)}));
    EXPECT_EQ(paletteRow(2), (StyleColors{Color::rgb(255, 251, 240), Color::rgb(255, 251, 240),
                                          Color::rgb(255, 0, 0)}));
    EXPECT_EQ(paletteRow(4)->panel, Color::rgb(128, 0, 0));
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
    for (const Case& c : {Case{0, 0}, Case{4, 4}, Case{5, 0}, Case{7, 0}, Case{-3, -3},
                          Case{INT_MAX, 0}, Case{INT_MIN, INT_MIN}}) {
        EXPECT_EQ(nextStyle(previousStyle(c.stored)), c.shown) << c.stored;
    }
}

TEST(Palette, NegativeIndexReachesStyleZeroOnTheThirdToggle) {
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
        const StyleColors row = *paletteRow(style);
        for (const Color background : {row.panel, row.number, row.highlight}) {
            const Color text = readableTextOn(background);
            EXPECT_TRUE(text == Color::rgb(0, 0, 0) || text == Color::rgb(255, 255, 255));
            EXPECT_GE(contrastRatio(text, background), 4.5)
                << "style " << style << ", background " << int{background.r} << ","
                << int{background.g} << "," << int{background.b};
        }
    }
    EXPECT_EQ(readableTextOn(Color::rgb(128, 0, 0)), Color::rgb(255, 255, 255)); // maroon
    EXPECT_EQ(readableTextOn(Color::rgb(0, 0, 255)), Color::rgb(255, 255, 255)); // blue
    EXPECT_EQ(readableTextOn(Color::rgb(255, 0, 0)), Color::rgb(0, 0, 0));       // red
    EXPECT_EQ(readableTextOn(kUnstyled.panel), Color::rgb(255, 255, 255));       // black
}

} // namespace
} // namespace winkvor
