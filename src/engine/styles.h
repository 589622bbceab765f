#pragma once

#include "forms_types/types.h"

#include <cstdint>
#include <optional>

namespace winkvor {

constexpr std::int32_t kStyleCount = 5;

struct StyleColors {
    forms::Color panel;     // page title, status field and status bar, help text area
    forms::Color number;    // number labels not highlighted
    forms::Color highlight; // number label of the highlighted position
    friend bool operator==(const StyleColors&, const StyleColors&) = default;
};

// Colours before the first style is applied.
inline constexpr StyleColors kUnstyled{forms::Color::rgb(0, 0, 0), forms::Color::rgb(0, 0, 0),
                                       forms::Color::rgb(0, 0, 0)};

// The contrast of two colours as the web's accessibility guidelines measure it: 1 for the same
// colour, 21 for black on white. Text needs 4.5 to be read easily.
double contrastRatio(forms::Color a, forms::Color b);

// The text colour for a background of the palette: black or white, whichever contrasts more.
forms::Color readableTextOn(forms::Color background);

// The palette row of a style index, or nothing for an index outside 0..4.
std::optional<StyleColors> paletteRow(std::int32_t style_index);

// The next style: index + 1, and 0 after 4. Indexes read from a file may be anything: the
// arithmetic wraps at the 32-bit limits instead of overflowing.
std::int32_t nextStyle(std::int32_t style_index);

// At start-up the stored index goes back one step and then forward one, so 0..4 stay as they
// are, anything above 4 becomes 0, and a negative index keeps its colours (black) for now.
std::int32_t previousStyle(std::int32_t style_index);

// "Toggle Style": the next index, and its palette row where it has one (the colours stay
// otherwise).
void toggleStyle(std::int32_t& style_index, StyleColors& colours);

// The stored style at start-up: one step back, then toggled forward once.
void applyStoredStyle(std::int32_t& style_index, StyleColors& colours);

} // namespace winkvor
