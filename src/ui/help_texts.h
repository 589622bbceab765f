#pragma once

#include <string>

namespace winkvor {

constexpr int kHelpPageCount = 6;
// The page that explains the error codes of the wide help button: "Fehlercodes".
constexpr int kErrorCodesPage = 5;

// The tab captions of the help window, in UTF-8.
const char* helpTabCaption(int index);

// The German text of help page 0..5 in UTF-8 with CR LF line breaks; empty for other indexes.
std::string helpPageText(int index);

} // namespace winkvor
