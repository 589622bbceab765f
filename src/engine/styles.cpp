/*
 * Holds the colour palette, steps a style index through it and picks black or white text by
 * contrast. toggleStyle and applyStoredStyle change the caller's index and colours in place; both
 * rely on nextStyle for the index and paletteRow for the range check.
 */
#include "engine/styles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace winkvor {

namespace {
using forms::Color;
constexpr Color kMoneyGreen = Color::rgb(192, 220, 192);
constexpr Color kMedGray = Color::rgb(160, 160, 164);
constexpr Color kGreen = Color::rgb(0, 128, 0);
constexpr Color kSkyBlue = Color::rgb(166, 202, 240);
constexpr Color kBlue = Color::rgb(0, 0, 255);
constexpr Color kCream = Color::rgb(255, 251, 240);
constexpr Color kRed = Color::rgb(255, 0, 0);
constexpr Color kYellow = Color::rgb(255, 255, 0);
constexpr Color kMaroon = Color::rgb(128, 0, 0);

// Each row is panel, number, highlight. A stored style index points at a row by its place, so
// changing the order changes what stored indexes show.
constexpr std::array<StyleColors, kStyleCount> kPalette{{
    {kMoneyGreen, kMedGray, kGreen},
    {kSkyBlue, kMedGray, kBlue},
    {kCream, kCream, kRed},
    {kYellow, kCream, kRed},
    {kMaroon, kMedGray, kRed},
}};

// Unsigned addition wraps where signed overflow would be undefined.
std::int32_t wrappingAdd(std::int32_t value, std::int32_t delta) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(delta));
}
// Undoes the sRGB gamma: channels 0..10 take the straight part near black, 11 and up the power
// curve.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(Color c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
} // namespace

double contrastRatio(Color a, Color b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// For the palette's red (luminance 0.2126) black gives 0.2626 / 0.05 = 5.25 and white 1.05 /
// 0.2626 = 4.0, so black wins; a tie also goes to black.
Color readableTextOn(Color background) {
    constexpr Color kBlack = Color::rgb(0, 0, 0);
    constexpr Color kWhite = Color::rgb(255, 255, 255);
    return contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
}

std::optional<StyleColors> paletteRow(std::int32_t style_index) {
    if (style_index < 0 || style_index >= kStyleCount) {
        return std::nullopt;
    }
    return kPalette[static_cast<std::size_t>(style_index)];
}

std::int32_t nextStyle(std::int32_t style_index) {
    const std::int32_t next = wrappingAdd(style_index, 1);
    return next > kStyleCount - 1 ? 0 : next;
}

std::int32_t previousStyle(std::int32_t style_index) {
    return wrappingAdd(style_index, -1);
}

void toggleStyle(std::int32_t& style_index, StyleColors& colours) {
    style_index = nextStyle(style_index);
    if (const auto row = paletteRow(style_index)) {
        colours = *row;
    }
}

// A stored 7 goes to 6, then 7 is past the last row and becomes 0. The lowest 32-bit value wraps
// to the highest and back, so it stays negative and the colours are kept.
void applyStoredStyle(std::int32_t& style_index, StyleColors& colours) {
    style_index = previousStyle(style_index);
    toggleStyle(style_index, colours);
}

} // namespace winkvor
