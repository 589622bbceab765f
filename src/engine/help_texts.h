#pragma once

#include <array>
#include <string>
#include <string_view>

namespace winkvor {

constexpr int kHelpPageCount = 6;
// The page that explains the error codes of the wide help button: "Fehlercodes".
constexpr int kErrorCodesPage = 5;

// The tab captions of the help window, in UTF-8, in the chosen language.
const char* helpTabCaption(int index);

// The program's name as its users type it: "WinKvor.exe" for Windows, "WinKvor" elsewhere.
std::string_view helpProgramName(bool windows);

// The text of help page 0..5 in the chosen language, UTF-8 with CR LF line breaks, naming the
// program as on Windows or elsewhere; empty for other indexes. Without `windows`: as on this
// build's platform.
std::string helpPageText(int index, bool windows);
std::string helpPageText(int index);

// The maker's lines that stand beside every help page, in UTF-8, in the chosen language: the
// licence, who made it, the version, where the licence text is, the menu-file checker and the
// call of the program's own help.
enum HelpMakerLine {
    kHelpLicence,
    kHelpMaker,
    kHelpVersion,
    kHelpLicenceFile,
    kHelpChecker,
    kHelpCommandLine,
    kHelpMakerLineCount
};
const std::array<std::string, kHelpMakerLineCount>& helpMakerLines();

} // namespace winkvor
