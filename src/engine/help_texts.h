#pragma once

#include <array>
#include <string>
#include <string_view>

namespace winkvor {

constexpr int kHelpPageCount = 6;
// The page that explains the error codes of the wide help button: "Fehlercodes".
constexpr int kErrorCodesPage = 5;

// Where the help is read: the help window, or the text screen of the terminal and the console,
// whose ways out and keys differ (Esc closes the error screen there; Alt+F4 in a Windows
// console closes the console itself).
enum class HelpPlace { Window, TextScreen };

// A key table's rows are "key<TAB>meaning": the window sets a tab stop, the text screen starts
// the meaning at this column (or one blank after a longer key).
constexpr int kHelpTabColumn = 22;

// The tab captions of the help window, in UTF-8, in the chosen language.
const char* helpTabCaption(int index);

// The program's name as its users type it: "WinKvor" elsewhere; on Windows "WinKvor.exe" in
// the window and "WinKvor.com" in the console.
std::string_view helpProgramName(bool windows, HelpPlace view = HelpPlace::Window);

// The text of help page 0..5 in the chosen language, UTF-8 with CR LF line breaks, as it reads
// on Windows or elsewhere (errorlevel and batch file there, exit code and shell script here)
// and in the given view; empty for other indexes. Without `windows`: as on this build's
// platform.
std::string helpPageText(int index, bool windows, HelpPlace view = HelpPlace::Window);
std::string helpPageText(int index, HelpPlace view = HelpPlace::Window);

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
std::array<std::string, kHelpMakerLineCount> helpMakerLines(bool windows);

} // namespace winkvor
