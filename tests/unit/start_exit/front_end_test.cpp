/*
 * Checks the decisions taken before a menu appears: which leading options are cut from the
 * parameters, which front end is chosen with a display or on Windows, and how the line reads when
 * the terminal menu fails. The choices are table driven: a row holds the inputs and the expected
 * result, one test body feeds it to the function, and the row's name becomes the test's name. The
 * situation is passed in as plain flags, so the cases need no real display, console or window
 * program. The last test compares complete message lines.
 */
#include "start_exit/front_end.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

// The row names go into the test names, so within a table they must be unique and made of letters,
// digits and underscores.
struct OptionCase {
    const char* name;
    Parameters given;
    ProgramOptions options;
    Parameters left;
};

class ProgramOption : public testing::TestWithParam<OptionCase> {};

TEST_P(ProgramOption, IsTakenOnlyBeforeTheMenuFile) {
    const OptionCase& c = GetParam();
    // Works on a copy because the call removes the options it takes from the list itself, while
    // the row is const.
    Parameters params = c.given;
    EXPECT_EQ(takeProgramOptions(params), c.options);
    EXPECT_EQ(params, c.left);
}

// The first flag belongs to --terminal, the second to --print-label.
constexpr ProgramOptions kNone{}, kTerminal{true, false}, kLabel{false, true}, kBoth{true, true};

// Options are read from the front until something else comes. "--terminal", "--", "-m.dat" sets
// the terminal flag and leaves "--", "-m.dat": the "--" stops the reading and stays in the list
// for the next reader. With "m.dat" in front, a later "--terminal" stays an ordinary parameter.
// The two options may come in either order.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOption,
    testing::Values(
        OptionCase{"Option", {"--terminal", "m.dat", "30", "p"}, kTerminal, {"m.dat", "30", "p"}},
        OptionCase{"OptionAlone", {"--terminal"}, kTerminal, {}},
        OptionCase{"NoOption", {"m.dat", "30"}, kNone, {"m.dat", "30"}},
        OptionCase{"AfterOptionEnd", {"--", "--terminal"}, kNone, {"--", "--terminal"}},
        OptionCase{
            "OptionThenOptionEnd", {"--terminal", "--", "-m.dat"}, kTerminal, {"--", "-m.dat"}},
        OptionCase{"NotFirst", {"m.dat", "--terminal"}, kNone, {"m.dat", "--terminal"}},
        OptionCase{"Label", {"--print-label", "m.dat", "p"}, kLabel, {"m.dat", "p"}},
        OptionCase{"LabelThenTerminal", {"--print-label", "--terminal", "m.dat"}, kBoth, {"m.dat"}},
        OptionCase{"TerminalThenLabel", {"--terminal", "--print-label", "m.dat"}, kBoth, {"m.dat"}},
        OptionCase{
            "LabelAfterMenuFile", {"m.dat", "--print-label"}, kNone, {"m.dat", "--print-label"}},
        OptionCase{"LabelAfterOptionEnd", {"--", "--print-label"}, kNone, {"--", "--print-label"}},
        OptionCase{"Empty", {}, kNone, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// The four flags stand in the order of chooseFrontEnd's arguments. All are bool, so swapped values
// would still compile and test the wrong case.
struct FrontEndCase {
    const char* name;
    bool terminal_option;
    bool display_set;
    bool controlling_terminal;
    bool window_program;
    FrontEnd chosen;
};

class ChooseFrontEnd : public testing::TestWithParam<FrontEndCase> {};

TEST_P(ChooseFrontEnd, OptionThenDisplayWithWindowProgramThenTerminal) {
    const FrontEndCase& c = GetParam();
    EXPECT_EQ(
        chooseFrontEnd(c.terminal_option, c.display_set, c.controlling_terminal, c.window_program),
        c.chosen);
}

// The option wins even where a window could be opened. Without it, a display needs the window
// program too; if that is absent the terminal steps in, and with no terminal either the result is
// WindowProgramMissing. Without a display the same lack of a terminal gives Neither, whether or
// not the window program is there.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseFrontEnd,
    testing::Values(
        FrontEndCase{"OptionWithDisplay", true, true, false, true, FrontEnd::Terminal},
        FrontEndCase{"OptionAlone", true, false, false, false, FrontEnd::Terminal},
        FrontEndCase{"OptionWithoutWindowProgram", true, true, true, false, FrontEnd::Terminal},
        FrontEndCase{"Display", false, true, true, true, FrontEnd::Window},
        FrontEndCase{"DisplayNoTerminal", false, true, false, true, FrontEnd::Window},
        FrontEndCase{"NoDisplayTerminal", false, false, true, true, FrontEnd::Terminal},
        FrontEndCase{"NoDisplayNoTerminal", false, false, false, true, FrontEnd::Neither},
        FrontEndCase{"NoDisplayNoTerminalNoWindowProgram", false, false, false, false,
                     FrontEnd::Neither},
        FrontEndCase{"DisplayNoWindowProgramTerminal", false, true, true, false,
                     FrontEnd::Terminal},
        FrontEndCase{"DisplayNoWindowProgramNoTerminal", false, true, false, false,
                     FrontEnd::WindowProgramMissing}),
    [](const auto& row) { return std::string(row.param.name); });

struct WindowsFrontEndCase {
    const char* name;
    bool terminal_option;
    bool visible_desktop;
    bool console;
    FrontEnd chosen;
};

class ChooseWindowsFrontEnd : public testing::TestWithParam<WindowsFrontEndCase> {};

// The console counts only when there is neither the option nor a visible desktop. The option is
// not checked against it: option set, desktop visible, no console still gives Terminal.
TEST_P(ChooseWindowsFrontEnd, OptionThenVisibleDesktopThenConsole) {
    const WindowsFrontEndCase& c = GetParam();
    EXPECT_EQ(chooseWindowsFrontEnd(c.terminal_option, c.visible_desktop, c.console), c.chosen);
}

// Terminal stands for the console menu here.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseWindowsFrontEnd,
    testing::Values(
        WindowsFrontEndCase{"DesktopAtThePrompt", false, true, true, FrontEnd::Window},
        WindowsFrontEndCase{"DesktopFromExplorer", false, true, false, FrontEnd::Window},
        WindowsFrontEndCase{"SshOrServiceWithConsole", false, false, true, FrontEnd::Terminal},
        WindowsFrontEndCase{"ServiceWithoutConsole", false, false, false, FrontEnd::Neither},
        WindowsFrontEndCase{"OptionWithDesktop", true, true, true, FrontEnd::Terminal},
        WindowsFrontEndCase{"OptionWithoutConsole", true, true, false, FrontEnd::Terminal}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TerminalProblemLine, SaysPlainlyWhereTheMenuCannotBeShown) {
    const std::string problem = "TERM=dumb kann den Cursor nicht setzen";
    // First flag set, second clear: only the terminal is blamed.
    EXPECT_EQ(terminalProblemLine(true, false, "winkvor-window", problem),
              "WinKvor: Das Menü kann im Terminal nicht angezeigt werden: " + problem);
    EXPECT_EQ(terminalProblemLine(false, false, "winkvor-window", problem),
              "WinKvor: Das Menü kann weder im Fenster noch im Terminal angezeigt werden: " +
                  problem);
    // The first flag is set here as in the first call, yet the line speaks of both views: the
    // second flag decides the wording and brings in the package name.
    EXPECT_EQ(terminalProblemLine(true, true, "winkvor-window", problem),
              "WinKvor: Das Menü kann weder im Fenster (Paket winkvor-window nicht installiert) "
              "noch im Terminal angezeigt werden: " +
                  problem);
}

} // namespace
} // namespace winkvor
