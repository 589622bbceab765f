#pragma once

#include <cstdint>

namespace winkvor {

// The keys of the menu, in the one set of words the engine, the text screen and the views
// share; each view says which of its keys they are (the window and the console from Windows
// key codes, the terminal from its byte sequences). Modifiers play no part (Ctrl+Right is
// Right). Character and Mouse are not keys: they say that a text screen read a typed character
// or a mouse report, which reach the engine through calls of their own.
enum class Key : std::uint8_t {
    Character,
    Enter,
    Escape,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    Mouse,
};

} // namespace winkvor
