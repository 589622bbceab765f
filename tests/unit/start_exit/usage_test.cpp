/*
 * Checks how the command line is sorted out before a menu is read, and the texts that answer it.
 * The first parameter alone can ask for help or the version, a leading "--" is dropped so that a
 * file may be named like an option, and parameters that are passed over get a message. The help is
 * tested in its POSIX and Windows forms on whichever platform runs the tests, since the platform
 * is an argument. Expected texts are German, except in the test that skips itself unless the
 * language is English.
 */
#include "start_exit/usage.h"

#include "menu/codepage.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace winkvor {
namespace {

struct RequestCase {
    const char* name;
    Parameters params;
    UsageRequest posix;
    UsageRequest windows;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in place
    // of its raw bytes.
    friend void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }
};

class UsageRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(UsageRequests, OnlyTheFirstParameterAsks) {
    EXPECT_EQ(usageRequest(GetParam().params, false), GetParam().posix);
    EXPECT_EQ(usageRequest(GetParam().params, true), GetParam().windows);
}

using U = UsageRequest;
// A request counts only in first place: "menu.dat", "--help" asks for nothing, and neither does
// "--", "--help". "/?" asks on Windows only, as it can be an ordinary path elsewhere. Unknown
// names such as "-x" or "--HELP" are no request either.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageRequests,
    ::testing::Values(RequestCase{"NoParameters", {}, U::None, U::None},
                      RequestCase{"Help", {"--help"}, U::Help, U::Help},
                      RequestCase{"ShortHelp", {"-h"}, U::Help, U::Help},
                      RequestCase{"HelpWithMore", {"--help", "menu.dat"}, U::Help, U::Help},
                      RequestCase{"SlashQuestionMarkOnWindowsOnly", {"/?"}, U::None, U::Help},
                      RequestCase{"Version", {"--version"}, U::Version, U::Version},
                      RequestCase{"MenuFile", {"menu.dat", "30", "p"}, U::None, U::None},
                      RequestCase{
                          "HelpAsSecondParameter", {"menu.dat", "--help"}, U::None, U::None},
                      RequestCase{"AfterOptionEnd", {"--", "--help"}, U::None, U::None},
                      RequestCase{"OtherDashNameIsAFile", {"-x"}, U::None, U::None},
                      RequestCase{"CaseMatters", {"--HELP"}, U::None, U::None}),
    [](const auto& row) { return std::string(row.param.name); });

struct OptionEndCase {
    const char* name;
    Parameters params;
    Parameters expected;
    friend void PrintTo(const OptionEndCase& c, std::ostream* os) { *os << c.name; }
};

class OptionEnd : public ::testing::TestWithParam<OptionEndCase> {};

TEST_P(OptionEnd, LetsAMenuFileNamedLikeAnOptionThrough) {
    EXPECT_EQ(withoutOptionEnd(GetParam().params), GetParam().expected);
    // A copy, because answerUsageRequest changes its argument in place while GetParam() is const.
    // Without a value in the result there was nothing to answer, and the parameters must then
    // equal those from withoutOptionEnd. In the "Dropped" row the "--help" left in front must not
    // be taken for a request.
    Parameters params = GetParam().params;
    EXPECT_EQ(answerUsageRequest(params), std::nullopt);
    EXPECT_EQ(params, GetParam().expected);
}

// Only a "--" in first place goes, and only one: "--", "--" leaves "--", and the one after
// "menu.dat" stays a parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionEnd,
    ::testing::Values(OptionEndCase{"Dropped", {"--", "--help", "p"}, {"--help", "p"}},
                      OptionEndCase{"OnlyOptionEndLeavesNoParameter", {"--"}, {}},
                      OptionEndCase{"OnlyTheFirstIsDropped", {"--", "--"}, {"--"}},
                      OptionEndCase{"LaterOptionEndStays", {"menu.dat", "--"}, {"menu.dat", "--"}},
                      OptionEndCase{"NoOptionEnd", {"menu.dat", "30"}, {"menu.dat", "30"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The help must fit a terminal of 80 columns and name what differs between the platforms.
TEST(HelpText, FitsEightyColumnsOnBothPlatforms) {
    for (const bool windows : {false, true}) {
        std::istringstream lines(helpText(windows));
        std::string line;
        while (std::getline(lines, line)) {
            // Counts code points, not bytes: "MENÜDATEI" is 9 wide but takes 10 bytes in UTF-8.
            EXPECT_LE(utf8CodePointCount(line), 80u) << line;
        }
    }
    // A POSIX shell sees only the low 8 bits of an exit code, so 1001 arrives as 1001 - 3 * 256 =
    // 233. Windows keeps the full number, which is why 233 must be missing there.
    EXPECT_NE(helpText(true).find("/?"), std::string::npos);
    EXPECT_EQ(helpText(true).find("233"), std::string::npos);
    EXPECT_EQ(helpText(false).find("/?"), std::string::npos);
    EXPECT_NE(helpText(false).find("233"), std::string::npos);
    EXPECT_TRUE(helpText(false).starts_with("Aufruf: WinKvor MENÜDATEI [SEKUNDEN] [p]\n"));
    // The last line tells a reader who does not read German how to get English.
    EXPECT_TRUE(helpText(false).ends_with(
        "\nIn English: LANG=en_US.UTF-8 or LANGUAGE=en before the command.\n"));
    // cmd cannot set a variable in front of a command as a POSIX shell does, so this form uses
    // "set". The newline at the start of the expected text makes sure that the hint begins its own
    // line.
    EXPECT_TRUE(helpText(true).ends_with(
        "\nIn English: set LANGUAGE=en (or LANG=en_US.UTF-8) before the call.\n"));
    // Windows has two names: the one the shells wait for, and the window program.
    EXPECT_NE(helpText(true).find("WinKvor      (WinKvor.com) wartet"), std::string::npos);
    // The blanks are part of the check: both descriptions start in column 14, after "WinKvor" and
    // 6 blanks or "WinKvor.exe" and 2.
    EXPECT_NE(helpText(true).find("WinKvor.exe  das Fensterprogramm"), std::string::npos);
    EXPECT_NE(helpText(true).find("switch ($LASTEXITCODE) {"), std::string::npos);
    // Words that belong to one platform must not turn up in the other's help. The search is
    // case-sensitive.
    EXPECT_EQ(helpText(true).find("Terminal"), std::string::npos);
    EXPECT_EQ(helpText(true).find("Anzeige"), std::string::npos);
    EXPECT_EQ(helpText(false).find("Eingabeaufforderung"), std::string::npos);
    EXPECT_EQ(helpText(false).find("WinKvor.com"), std::string::npos);
}

// In English (start_exit_tests.english) the help fits 80 columns as well, and the Windows form
// shows cmd's variable with its percent signs.
TEST(HelpTextInEnglish, FitsEightyColumnsAndNamesThePlatformsParts) {
    // The language holds for the whole process, so this test cannot switch it and runs only where
    // English was chosen from outside.
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in start_exit_tests.english";
    }
    for (const bool windows : {false, true}) {
        std::istringstream lines(helpText(windows));
        std::string line;
        while (std::getline(lines, line)) {
            EXPECT_LE(utf8CodePointCount(line), 80u) << line;
        }
    }
    struct Case {
        bool windows;
        const char* needle;
        bool present;
    };
    // Needles that end in a newline also fix the end of their line. The blank in " terminal" makes
    // it match the word but not the option "--terminal". "In English:" has to be gone, since its
    // reader already has the English text.
    for (const Case& c :
         {Case{false, "Usage: WinKvor MENUFILE [SECONDS] [p]\n", true},
          Case{false, "       WinKvor --terminal [--] MENUFILE [SECONDS] [p]\n", true},
          Case{false, "  1001       the time ran out (the shell sees 233)\n", true},
          Case{false, "more in \"man WinKvor\".\n", true}, Case{false, "WinKvor.com", false},
          Case{true, "       WinKvor --help | -h | /?\n", true},
          Case{true, "(%errorlevel%, $LASTEXITCODE)", true},
          Case{true, "  9009       cmd could not find WinKvor\n", true},
          Case{true, "switch ($LASTEXITCODE) {", true}, Case{true, "233", false},
          Case{true, " terminal", false}, Case{false, "In English:", false},
          Case{true, "In English:", false}}) {
        // Comparing the search result with the flag lets one table hold both required and
        // forbidden texts.
        EXPECT_EQ(helpText(c.windows).find(c.needle) != std::string::npos, c.present)
            << (c.windows ? "Windows: " : "POSIX: ") << c.needle;
    }
    EXPECT_TRUE(helpText(false).starts_with("Usage: WinKvor MENUFILE"));
    const std::string version = versionText();
    EXPECT_TRUE(version.starts_with("WinKvor ")) << version;
    EXPECT_NE(version.find("\nA menu program for batch files and shell scripts.\n"),
              std::string::npos)
        << version;
}

// Parameters WinKvor reads past get one line each; what it does with them stays the same.
struct IgnoredCase {
    const char* name;
    Parameters params;
    // Says that a "--" stood before these parameters. The first one is then a file name even if it
    // starts with "--", and draws no message.
    bool after_option_end;
    // The messages in order; empty means that nothing was passed over.
    std::vector<std::string> lines;
};

class IgnoredParameters : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredParameters, OneLineEach) {
    EXPECT_EQ(ignoredParameterLines(GetParam().params, GetParam().after_option_end),
              GetParam().lines);
}

const std::string kNotSeconds =
    "WinKvor: Der zweite Parameter \"abc\" ist weder eine Zahl von Sekunden noch \"p\" und "
    "wird übergangen.";

// The second place takes a number, hexadecimal and negative ones included, or "p" in either case;
// the third takes only "p". That is why "p", "30" reports the 30. Surplus parameters share one
// line, each in its own quotes, so "y z" is recognisable as a single parameter. In the last row
// the escape character comes out as "?", which keeps a parameter from sending control sequences to
// the terminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredParameters,
    ::testing::Values(
        IgnoredCase{"NoParameters", {}, false, {}},
        IgnoredCase{"MenuAlone", {"menu.dat"}, false, {}},
        IgnoredCase{"SecondsAndP", {"menu.dat", "30", "p"}, false, {}},
        IgnoredCase{"CapitalPSecond", {"menu.dat", "P"}, false, {}},
        IgnoredCase{"ZeroAndHexAreNumbers", {"menu.dat", "$1E", "P"}, false, {}},
        IgnoredCase{"NegativeIsANumber", {"menu.dat", "-5"}, false, {}},
        IgnoredCase{"WordSecond", {"menu.dat", "abc"}, false, {kNotSeconds}},
        IgnoredCase{"FractionSecond",
                    {"menu.dat", "1.5"},
                    false,
                    {"WinKvor: Der zweite Parameter \"1.5\" ist weder eine Zahl von Sekunden "
                     "noch \"p\" und wird übergangen."}},
        IgnoredCase{"WrongOrder",
                    {"menu.dat", "p", "30"},
                    false,
                    {"WinKvor: Der dritte Parameter \"30\" ist nicht \"p\" und wird übergangen; "
                     "die Sekunden stehen an zweiter Stelle, \"p\" dahinter."}},
        IgnoredCase{"MoreThanThree",
                    {"menu.dat", "30", "p", "x", "y z"},
                    false,
                    {"WinKvor: Die Parameter nach dem dritten werden übergangen: \"x\" \"y z\""}},
        IgnoredCase{"UnknownOption",
                    {"--frobnicate"},
                    false,
                    {"WinKvor: \"--frobnicate\" ist keine Option und wird als Menüdatei "
                     "gelesen; die Optionen nennt \"WinKvor --help\", und vor einer Menüdatei, "
                     "deren Name mit \"-\" beginnt, steht \"--\"."}},
        IgnoredCase{"DashedFileAfterOptionEnd", {"--menu.dat"}, true, {}},
        IgnoredCase{"SingleDashIsAFile", {"-menu.dat"}, false, {}},
        IgnoredCase{"ControlCharactersShownSafely",
                    {"menu.dat", "a\x1b[2J"},
                    false,
                    {"WinKvor: Der zweite Parameter \"a?[2J\" ist weder eine Zahl von Sekunden "
                     "noch \"p\" und wird übergangen."}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(VersionText, NamesProgramVersionAndLicence) {
    const std::string text = versionText();
    // Has to be an assertion that stops the test, because the lines below index into the text.
    ASSERT_TRUE(text.starts_with("WinKvor ")) << text;
    // "WinKvor " has 8 characters, so index 8 is the first one of the version, which must not
    // start with 0.
    EXPECT_GE(text[8], '1');
    EXPECT_LE(text[8], '9');
    EXPECT_NE(versionText().find("MIT"), std::string::npos);
}

} // namespace
} // namespace winkvor
