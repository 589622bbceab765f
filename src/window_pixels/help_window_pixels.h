#pragma once

#include "forms_types/types.h"

namespace winkvor::help_pixels {

// The help window's geometry in pixels at 96 dpi, read by the window and by its tests.
// Controls marked "in the tabs" are placed relative to the tab control.
inline constexpr int kClientWidth = 498;
inline constexpr int kClientHeight = 333;
// Where it opens when it has no owner to be centred over.
inline constexpr forms::Point kPosition{221, 165};

inline constexpr forms::Rect kTabControl{8, 8, 481, 273};
inline constexpr forms::Rect kText{16, 40, 449, 137}; // Memo1, in the tabs

// The lines below the text, in the tabs: licence, maker and version on the left; the licence
// file, the checker and the command line on the right.
inline constexpr forms::Rect kLicence{16, 184, 217, 17};      // Label4
inline constexpr forms::Rect kMaker{16, 208, 217, 17};        // Label5
inline constexpr forms::Rect kVersion{16, 232, 217, 17};      // Label6
inline constexpr forms::Rect kLicenceFile{240, 184, 225, 17}; // Label3
inline constexpr forms::Rect kChecker{240, 208, 225, 17};     // Label2
inline constexpr forms::Rect kCommandLine{240, 232, 177, 17}; // Label1

inline constexpr forms::Rect kOkButton{216, 296, 75, 25}; // Button1

} // namespace winkvor::help_pixels
