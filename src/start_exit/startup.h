#pragma once

#include "menu/input_file.h"
#include "menu/menu_model.h"
#include "start_exit/command_line.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace winkvor {

struct StartupResult {
    std::int32_t error_code = 0; // 0 ok, 1 no parameter, 2 menu file cannot be opened
    bool timeout_requested = false;
    std::int32_t timeout_seconds = 0;             // > 0 when requested
    bool preselect_flag = false;                  // parameter 2 or 3 is exactly "p" or "P"
    bool menu_read_failed = false;                // the file opened, but a read failed on the way
    OpenProblem menu_problem = OpenProblem::None; // why error code 2
};

// Why the window starts in error mode, as a sentence in the user's language with the menu file's
// name (control characters as "?"; a name of more than name_limit characters shortened in the
// middle); empty when it does not.
std::string startupErrorCause(const StartupResult& result, const Parameters& params,
                              std::size_t name_limit = static_cast<std::size_t>(-1));

// The one line for stderr that names why the window starts in error mode, in the user's language;
// empty when it does not.
std::string startupErrorMessage(const StartupResult& result, const Parameters& params);

// Evaluates the parameters and reads the menu file into the model, opening it once; a file
// that does not open (missing, unreadable, a directory, a device, a path longer than 259
// characters) gives error code 2 and an empty model.
StartupResult startUp(const Parameters& params, MenuModel& model);

} // namespace winkvor
