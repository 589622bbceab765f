/*
 * Turns RGB colours into palette indices by squared distance: with 256 colours the nearest cube
 * entry competes with a grey, otherwise the eight basic colours are searched. Text colour comes
 * from the brightness of the RGB colour itself, not of the index chosen for it. No state is kept
 * between calls.
 */
#include "terminal/colours.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace winkvor::term {

namespace {

struct Rgb {
    int r, g, b;
};

// The eight basic colours as xterm shows them.
constexpr std::array<Rgb, 8> kBasic{{{0, 0, 0},
                                     {205, 0, 0},
                                     {0, 205, 0},
                                     {205, 205, 0},
                                     {0, 0, 238},
                                     {205, 0, 205},
                                     {0, 205, 205},
                                     {229, 229, 229}}};

// The six levels of the xterm colour cube.
constexpr std::array<int, 6> kCube{0, 95, 135, 175, 215, 255};

int distance(Rgb a, Rgb b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

Rgb rgbOf(forms::Color c) {
    return {c.r, c.g, c.b};
}

// Returns an index into kCube, not the level; a tie keeps the lower one: 115 lies 20 from both 95
// and 135 and gives 1.
int nearestLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(kCube[static_cast<std::size_t>(i)] - value) <
            std::abs(kCube[static_cast<std::size_t>(best)] - value)) {
            best = i;
        }
    }
    return best;
}

} // namespace

int terminalColour(forms::Color colour, int colour_count) {
    const Rgb c = rgbOf(colour);
    if (colour_count >= 256) {
        const int r = nearestLevel(c.r), g = nearestLevel(c.g), b = nearestLevel(c.b);
        const Rgb cube{kCube[static_cast<std::size_t>(r)], kCube[static_cast<std::size_t>(g)],
                       kCube[static_cast<std::size_t>(b)]};
        // The clamp keeps the step within 0 to 23, so the index stays within 232 to 255; a mean of
        // 127 gives step 11, level 118.
        const int grey_step = std::clamp((c.r + c.g + c.b) / 3 - 8, 0, 230) / 10;
        const int grey_level = 8 + 10 * grey_step;
        const Rgb grey{grey_level, grey_level, grey_level};
        // On a tie the cube wins.
        if (distance(c, grey) < distance(c, cube)) {
            return 232 + grey_step;
        }
        return 16 + 36 * r + 6 * g + b;
    }
    int best = 0;
    int best_distance = INT_MAX;
    for (int i = 0; i < 8; ++i) {
        const int d = distance(c, kBasic[static_cast<std::size_t>(i)]);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

int textColourOn(forms::Color colour) {
    const Rgb c = rgbOf(colour);
    // The weights add up to 1000, so the threshold is brightness 128: pure green (149685) gets
    // black, pure red (76245) white.
    return 299 * c.r + 587 * c.g + 114 * c.b >= 128000 ? 0 : 7;
}

} // namespace winkvor::term
