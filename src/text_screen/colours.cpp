/*
 * Maps any colour to a terminal colour number by RGB distance and contrast. xtermColour turns
 * numbers into RGB, and the other functions measure against it. textColourOn decides between black
 * and white on the nearest basic colour, whatever the terminal's colour count; terminalColour then
 * looks for a background that suits this same text colour, so the two results belong together.
 */
#include "text_screen/colours.h"

#include "engine/styles.h"

#include <array>
#include <climits>

namespace winkvor::term {

namespace {

constexpr double kReadable = 4.5;

// The eight basic colours as xterm shows them.
constexpr std::array<forms::Color, 8> kBasic{
    {forms::Color::rgb(0, 0, 0), forms::Color::rgb(205, 0, 0), forms::Color::rgb(0, 205, 0),
     forms::Color::rgb(205, 205, 0), forms::Color::rgb(0, 0, 238), forms::Color::rgb(205, 0, 205),
     forms::Color::rgb(0, 205, 205), forms::Color::rgb(229, 229, 229)}};

// The six levels of the xterm colour cube.
constexpr std::array<std::uint8_t, 6> kCube{0, 95, 135, 175, 215, 255};

// Left squared, as only the order of distances matters; the largest, 3 * 255 * 255 = 195075, fits
// an int.
int distance(forms::Color a, forms::Color b) {
    const auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

int nearestBasic(forms::Color colour) {
    int best = 0;
    for (int i = 1; i < 8; ++i) {
        if (distance(colour, xtermColour(i)) < distance(colour, xtermColour(best))) {
            best = i;
        }
    }
    return best;
}

} // namespace

forms::Color xtermColour(int index) {
    if (index >= 0 && index < 8) {
        return kBasic[static_cast<std::size_t>(index)];
    }
    if (index >= 16 && index < 232) {
        // The number is 16 + 36 * red + 6 * green + blue in cube levels: 208 gives 192, levels 5,
        // 2 and 0, so rgb(255, 135, 0).
        const int cube = index - 16;
        return forms::Color::rgb(kCube[static_cast<std::size_t>(cube / 36)],
                                 kCube[static_cast<std::size_t>(cube / 6 % 6)],
                                 kCube[static_cast<std::size_t>(cube % 6)]);
    }
    if (index >= 232 && index < 256) {
        // The greys run from 8 at 232 to 238 at 255, so the cast loses nothing.
        const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
        return forms::Color::rgb(level, level, level);
    }
    // Numbers outside these ranges, 8 to 15 among them, count as white.
    return kBasic[7];
}

int textColourOn(forms::Color colour) {
    const forms::Color shown = xtermColour(nearestBasic(colour));
    return contrastRatio(shown, xtermColour(0)) >= contrastRatio(shown, xtermColour(7)) ? 0 : 7;
}

int terminalColour(forms::Color colour, int colour_count) {
    const forms::Color text = xtermColour(textColourOn(colour));
    // With 256 colours only the cube and the greys are searched, never 0 to 15.
    const int first = colour_count >= 256 ? 16 : 0;
    const int end = colour_count >= 256 ? 256 : 8;
    int nearest = first;
    int readable = -1;
    for (int i = first; i < end; ++i) {
        const int d = distance(colour, xtermColour(i));
        if (d < distance(colour, xtermColour(nearest))) {
            nearest = i;
        }
        // The test for a negative `readable` must come first: until one colour passes, there is
        // none to compare distances with.
        if (contrastRatio(text, xtermColour(i)) >= kReadable &&
            (readable < 0 || d < distance(colour, xtermColour(readable)))) {
            readable = i;
        }
    }
    return readable >= 0 ? readable : nearest;
}

} // namespace winkvor::term
