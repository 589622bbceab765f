#pragma once

#include "menu/menu_model.h"
#include "start_exit/command_line.h"

#include <cstdint>

namespace winkvor {

struct StartupResult {
    std::int32_t error_code = 0; // 0 ok, 1 no parameter, 2 menu file cannot be opened
    bool timeout_requested = false;
    std::int32_t timeout_seconds = 0; // > 0 when requested
    bool preselect_flag = false;      // parameter 2 or 3 is exactly "p" or "P"
    bool menu_read_failed = false;    // the reader could not open or read the file again
};

// Opens the menu file read-only and closes it again: false for a missing or unreadable
// file, a directory, or a path longer than 259 characters.
bool menuFileOpens(const std::string& path);

// Evaluates the parameters, checks and reads the menu file into the (empty) model.
StartupResult startUp(const Parameters& params, MenuModel& model);

} // namespace winkvor
