#pragma once

#include "start_exit/command_line.h"

namespace winkvor {

// The menu in a window: the application, the main window (whose creation runs the start-up),
// the help window and the event loop. A choice ends the process from inside the loop; closing
// the window returns the exit code 0.
int runWindow(int argc, char** argv, const Parameters& params);

} // namespace winkvor
