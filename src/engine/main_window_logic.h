#pragma once

#include "engine/navigation.h"
#include "menu/menu_model.h"
#include "start_exit/state_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace winkvor {

// The caption of tab 0..19: "01".."20".
std::string pageCaption(int page_index);

// A button's caption in UTF-8 from its label (36 Windows-1252 bytes, padded with blanks): each
// character that "&" takes from the shown text ("&W" shows "W", "&&" one "&") gets a blank at
// the end instead, so that every label shows 36 characters and its centred text starts where
// the others do.
std::string buttonCaption(std::string_view label);

// The wide help button's text in error mode: "Fehler 01: ..." for error code 1.
std::string errorCaption(std::int32_t error_code);

// Puts a preselection into the navigation state: a page index above 19 is ignored (the first
// page stays), and the selection is taken as it is. Afterwards a selection below 1 becomes 1,
// with or without a preselection.
void applyPreselection(Navigation& nav, const std::optional<Preselection>& preselection);

// The position 1..10 on the page whose button caption has the typed character as its
// accelerator ("&Word" and 'w'), the first one from the top; 0 when none has.
int acceleratorPosition(const MenuModel& menu, int page_index, char32_t typed);

// The navigation state a run starts with: the start-up's error code and time-out marker, and
// the stored preselection as applyPreselection takes it.
Navigation startNavigation(const StartupResult& startup,
                           const std::optional<Preselection>& preselection);

// A typed character: the accelerator of a button on the page chooses that button; otherwise
// the character table of keyPress applies.
KeyOutcome typedCharacter(Navigation& nav, const MenuModel& menu, char32_t typed);

} // namespace winkvor
