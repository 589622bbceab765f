#include "start_exit/front_end.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

struct OptionCase {
    const char* name;
    Parameters given;
    bool terminal;
    Parameters left;
};

class TerminalOption : public testing::TestWithParam<OptionCase> {};

TEST_P(TerminalOption, IsTakenOnlyAsTheFirstParameter) {
    const OptionCase& c = GetParam();
    Parameters params = c.given;
    EXPECT_EQ(takeTerminalOption(params), c.terminal);
    EXPECT_EQ(params, c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalOption,
    testing::Values(
        OptionCase{"Option", {"--terminal", "m.dat", "30", "p"}, true, {"m.dat", "30", "p"}},
        OptionCase{"OptionAlone", {"--terminal"}, true, {}},
        OptionCase{"NoOption", {"m.dat", "30"}, false, {"m.dat", "30"}},
        OptionCase{"AfterOptionEnd", {"--", "--terminal"}, false, {"--", "--terminal"}},
        OptionCase{"OptionThenOptionEnd", {"--terminal", "--", "-m.dat"}, true, {"--", "-m.dat"}},
        OptionCase{"NotFirst", {"m.dat", "--terminal"}, false, {"m.dat", "--terminal"}},
        OptionCase{"Empty", {}, false, {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ChooseFrontEnd, OptionThenDisplayThenTerminal) {
    EXPECT_EQ(chooseFrontEnd(true, true, false), FrontEnd::Terminal);
    EXPECT_EQ(chooseFrontEnd(true, false, false), FrontEnd::Terminal);
    EXPECT_EQ(chooseFrontEnd(false, true, true), FrontEnd::Window);
    EXPECT_EQ(chooseFrontEnd(false, false, true), FrontEnd::Terminal);
    EXPECT_EQ(chooseFrontEnd(false, false, false), FrontEnd::Neither);
}

TEST(TerminalProblemLine, SaysPlainlyWhereTheMenuCannotBeShown) {
    EXPECT_EQ(terminalProblemLine(true, "TERM=dumb kann den Cursor nicht setzen"),
              "WinKvor: Das Menü kann im Terminal nicht angezeigt werden: TERM=dumb kann den "
              "Cursor nicht setzen");
    EXPECT_EQ(terminalProblemLine(false, "TERM=dumb kann den Cursor nicht setzen"),
              "WinKvor: Das Menü kann weder im Fenster noch im Terminal angezeigt werden: "
              "TERM=dumb kann den Cursor nicht setzen");
}

} // namespace
} // namespace winkvor
