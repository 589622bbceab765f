#pragma once

// The plain values that cross the window toolkit's interface: colours, fonts, geometry and
// virtual-key codes. Needs nothing, so that toolkit-free code can use them.

#include <cstdint>
#include <string>

namespace forms {

struct Color {
    enum class Kind : std::uint8_t { Rgb, ButtonFace, WindowText };
    std::uint8_t r = 0, g = 0, b = 0;
    Kind kind = Kind::Rgb;

    static constexpr Color rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return {red, green, blue, Kind::Rgb};
    }
    static constexpr Color buttonFace() { return {0, 0, 0, Kind::ButtonFace}; }
    static constexpr Color windowText() { return {0, 0, 0, Kind::WindowText}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// A font by family and character height in pixels at 96 dpi ("MS Sans Serif", 11). A backend
// replaces a missing family by a free one of the same metrics.
struct Font {
    std::string family = "MS Sans Serif";
    int height = 11;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Align : std::uint8_t { Left, Center, Right };

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Virtual-key codes that cross the layer.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
              Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Insert = 45, Delete = 46, Apps = 93, F1 = 112, F4 = 115;
} // namespace vk

} // namespace forms
