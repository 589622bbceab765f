#pragma once

#include "forms_types/types.h"

#include <array>

namespace winkvor::main_pixels {

// The main window's geometry in pixels at 96 dpi, read by the window and by its tests.
// Controls marked "in the tabs" are placed relative to the tab control.
inline constexpr int kClientWidth = 642;
inline constexpr int kClientHeight = 351;

inline constexpr forms::Rect kTabControl{8, 8, 625, 313};
inline constexpr forms::Rect kPageTitle{8, 40, 609, 20};         // Label1, in the tabs
inline constexpr forms::Rect kStatusField{576, 328, 57, 17};     // Label2
inline constexpr forms::Rect kStatusBarLeft{32, 328, 417, 17};   // Label3
inline constexpr forms::Rect kStatusBarRight{448, 328, 129, 17}; // Label4

inline constexpr std::array<int, 5> kRowTops{72, 120, 168, 216, 264};

// Number label and button of position 1..10, in the tabs: the left column holds 1..5.
constexpr forms::Rect numberLabel(int position) {
    const bool right = position > 5;
    return {right ? 328 : 8, kRowTops[static_cast<std::size_t>((position - 1) % 5)], 17, 25};
}
constexpr forms::Rect positionButton(int position) {
    const bool right = position > 5;
    return {right ? 344 : 24, kRowTops[static_cast<std::size_t>((position - 1) % 5)], 273, 25};
}

inline constexpr forms::Rect kHelpButton{8, 328, 23, 17};       // SpeedButton11 "?"
inline constexpr int kErrorHelpButtonWidth = 525;               // SpeedButton11 in error mode
inline constexpr forms::Rect kMenuButton{32, 328, 25, 17};      // SpeedButton15 "O"
inline constexpr forms::Rect kCloseButton{56, 328, 49, 17};     // SpeedButton13 ">ESC<"
inline constexpr forms::Rect kPreviousButton{272, 328, 49, 17}; // SpeedButton12 "<----"
inline constexpr forms::Rect kNextButton{320, 328, 49, 17};     // SpeedButton14 "---->"

} // namespace winkvor::main_pixels
