#pragma once

#include <string>

namespace forms {

// Whether Qt can find a display at all, asked before QApplication exists: false, with why_not
// filled ("cannot open display: DISPLAY is not set"), when the environment names none. A
// display that is named but does not answer is found by the toolkit's own connection.
bool displayAvailable(std::string& why_not);

} // namespace forms
