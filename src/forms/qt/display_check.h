#pragma once

#include <string>

namespace forms {

// Whether Qt will find a display to open, asked before QApplication exists, whose constructor
// aborts the process when the platform plugin cannot connect. false fills why_not, for
// example "cannot open display :7".
bool displayAvailable(std::string& why_not);

} // namespace forms
