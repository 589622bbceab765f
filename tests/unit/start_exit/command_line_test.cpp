/*
 * Checks the two ways a command line becomes parameters: splitting one string, and reading an argv
 * array. The results differ in shape. The split keeps the program's word in front and passes over
 * empty quoted parts, while the argv route leaves the program out and ends at the first empty or
 * null argument. Two tables of rows feed one short test body apiece, and CaseName supplies the
 * test names.
 */
#include "start_exit/command_line.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace winkvor {
namespace {

using test::PrintTo;
using Strings = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string line;
    // Includes the program's word, if the line has one; a line of blanks alone gives an empty
    // list.
    Strings expected;
};

class SplitWindowsCommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWindowsCommandLine, SplitsAsThePlatformDoes) {
    EXPECT_EQ(splitWindowsCommandLine(GetParam().line), GetParam().expected);
}

// Quotes switch blank-keeping on and off and are dropped themselves. In """ x" the first two
// cancel out, the third opens, the blank is kept and the fourth closes, which leaves " x". The
// last row passes the length 9 because the string constructor would otherwise stop at the NUL, and
// the text behind it would never reach the function.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitWindowsCommandLine,
    ::testing::Values(
        SplitCase{"Typical", "kvor menue2.dat 30 p", {"kvor", "menue2.dat", "30", "p"}},
        SplitCase{"ProgramOnly", "C:\\bin\\kvor.exe", {"C:\\bin\\kvor.exe"}},
        SplitCase{"EmptyLine", "", {}}, SplitCase{"OnlyBlanks", " \t \r\n", {}},
        SplitCase{"RunsOfSeparators",
                  "  kvor \t\t a\r\nb\x01"
                  "c  ",
                  {"kvor", "a", "b", "c"}},
        SplitCase{"QuotedBlanks", R"(kvor "my menu.dat" p)", {"kvor", "my menu.dat", "p"}},
        SplitCase{"QuotesInsideWord", R"(kvor a"b c"d)", {"kvor", "ab cd"}},
        SplitCase{"QuotedTabKept", "kvor \"a\tb\"", {"kvor", "a\tb"}},
        SplitCase{"QuotedBlankAlone", R"(kvor " " p)", {"kvor", " ", "p"}},
        SplitCase{"QuotedTrailingBlank", R"(kvor m "30 ")", {"kvor", "m", "30 "}},
        SplitCase{"EmptyQuotedVanishes", R"(kvor "" menu.dat "" p)", {"kvor", "menu.dat", "p"}},
        SplitCase{"EmptyQuotedPairsVanish", R"(kvor """" m)", {"kvor", "m"}},
        SplitCase{"EmptyQuotedAtEnd", R"(kvor m "")", {"kvor", "m"}},
        SplitCase{"EmptyQuotedAsProgram", R"("" kvor m)", {"kvor", "m"}},
        SplitCase{"PairThenQuoteOpens", R"(kvor """ x")", {"kvor", " x"}},
        SplitCase{"PairGluedToWord", R"(kvor ""m p)", {"kvor", "m", "p"}},
        SplitCase{"PairInsideWord", R"(kvor a""b)", {"kvor", "ab"}},
        SplitCase{"LoneQuoteAtEndIsEmpty", R"(kvor m ")", {"kvor", "m"}},
        SplitCase{"UnclosedQuoteRunsToEnd", R"(kvor "a b c)", {"kvor", "a b c"}},
        SplitCase{
            "HighBytesAreCharacters", "kvor Men\x81.dat \xA0x", {"kvor", "Men\x81.dat", "\xA0x"}},
        SplitCase{"BackslashIsPlain", R"(kvor a\"b c")", {"kvor", "a\\b c"}},
        SplitCase{"NulEndsTheLine", std::string("kvor m\0 p", 9), {"kvor", "m"}}),
    ::winkvor::test::CaseName());

struct ArgvCase {
    const char* name;
    // Plain pointers, since a std::string could not hold the null of the StopsAtNull row.
    std::vector<const char*> argv;
    Strings expected;
};

class ParametersFromArgv : public ::testing::TestWithParam<ArgvCase> {};

TEST_P(ParametersFromArgv, TakesArgumentsUpToTheFirstEmptyOne) {
    // Unlike the argv of main, these arrays have no closing null, so the count alone marks their
    // end; for the empty row it is 0 and data() must not be read.
    const auto& argv = GetParam().argv;
    EXPECT_EQ(parametersFromArgv(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// An empty argument ends the list here: "m.dat", "", "p" gives only "m.dat", whereas the split
// above goes on to the words behind an empty pair of quotes.
INSTANTIATE_TEST_SUITE_P(
    Argv, ParametersFromArgv,
    ::testing::Values(
        ArgvCase{"NoArgv", {}, {}}, ArgvCase{"ProgramOnly", {"WinKvor"}, {}},
        ArgvCase{"ThreeParameters", {"WinKvor", "m.dat", "30", "p"}, {"m.dat", "30", "p"}},
        ArgvCase{"BlanksKept", {"WinKvor", "my menu.dat", " 30"}, {"my menu.dat", " 30"}},
        ArgvCase{"StopsAtEmpty", {"WinKvor", "m.dat", "", "p"}, {"m.dat"}},
        ArgvCase{"EmptyFirst", {"WinKvor", "", "m.dat"}, {}},
        ArgvCase{"StopsAtNull", {"WinKvor", "m.dat", nullptr, "p"}, {"m.dat"}}),
    ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
