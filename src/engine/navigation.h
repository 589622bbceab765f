#pragma once

#include "engine/keys.h"

#include <cstdint>
#include <string>

namespace winkvor {

// The main window's page and selection, driven by keys. Knows no toolkit: each key yields what
// the window has to do next.
struct Navigation {
    int page_index = 0;          // 0..19, the tab shown
    std::int32_t selection = 1;  // 1..10 in use
    bool timeout_marker = false; // a time-out was requested
    std::int32_t error_code = 0; // only Esc looks at it
};

enum class KeyAction : std::uint8_t {
    None,     // the key does nothing here
    Close,    // start the window's close
    ShowPage, // the page index changed (or was set again): repaint the tabs, show the page
    Refresh,  // the selection changed: refresh (selection)
    Help,     // refresh (0), open the help window
    Choose,   // choose (page index, position)
};

struct KeyOutcome {
    KeyAction action = KeyAction::None;
    int position = 0; // for Choose
    friend bool operator==(const KeyOutcome&, const KeyOutcome&) = default;
};

// Key-down table; modifiers play no part.
KeyOutcome keyDown(Navigation& nav, Key key);
// Character table: "0".."9" choose, "+"/"-" turn the page.
KeyOutcome keyPress(Navigation& nav, char32_t character);
// "27 " for page 2, shown position 7; "12 * " with a time-out marker.
std::string statusText(const Navigation& nav, int shown_position);

} // namespace winkvor
