/*
 * Checks the way from the command line to a loaded menu: which paths can be opened as a menu file,
 * how timeout and preselection flag are read from the parameters, what ends up in the model and
 * which message a failed start gives. The tables cannot hold real paths, because the temp
 * directory exists only while a test runs; rows therefore carry a function or a placeholder, which
 * the test body turns into a path. A start either fills the model or, with an error code set,
 * leaves it empty.
 */
#include "start_exit/startup.h"

#include "menu/menu_reader.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winkvor {
namespace {

using test::PrintTo;
using test::TempDir;
using Devices = test::SpecialFiles;

// A special file of this platform, or nothing where it has none.
std::optional<std::string> device(std::string Devices::*which) {
    // The member pointer lets one helper serve each kind of device. An empty path becomes nothing,
    // which makes the test skip the row instead of failing it.
    const std::string& path = test::specialFiles().*which;
    return path.empty() ? std::nullopt : std::optional<std::string>(path);
}

// A path of exactly `units` as the platform counts them (see pathUnits) inside dir, made of
// `piece` in folders of 50 pieces, so no name exceeds 255 bytes or units. The folders are
// created; the file itself is created when `create` is set.
std::string pathOfLength(const TempDir& dir, std::size_t units, const std::string& piece,
                         bool create) {
    // The preferred separator is a wide character on Windows, so it is narrowed to fit the UTF-8
    // path.
    const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
    std::string path = test::utf8Path(dir.root());
    // At least a separator and one character must still fit. This also keeps the unsigned
    // subtraction in the loop below from wrapping round.
    if (test::pathUnits(path) + 2 > units) {
        ADD_FAILURE() << "temp folder too long for a path of " << units << ": " << path;
        return path;
    }
    // One separator and 50 pieces. With a four-byte piece counted in bytes that is 201; the file
    // name after the last folder then has at most 210 bytes, still below 255.
    const std::size_t folder = 50 * test::pathUnits(piece) + 1;
    // Another folder is added only if more than 10 units remain after it, so there is always room
    // for a separator and a file name.
    while (units - test::pathUnits(path) > folder + 10) {
        path += separator;
        for (int i = 0; i < 50; ++i) {
            path += piece;
        }
        std::error_code ignored;
        // The error can be dropped here because a folder that was not made shows up in the check
        // of the finished file.
        std::filesystem::create_directory(test::fsPath(path), ignored);
    }
    path += separator;
    while (test::pathUnits(path) + test::pathUnits(piece) <= units) {
        path += piece;
    }
    // What is left is shorter than one piece and is filled with single units, so the length is met
    // exactly: 3 units left with a four-unit piece become "aaa".
    while (test::pathUnits(path) < units) {
        path += 'a';
    }
    if (create) {
        // The name must be relative to the temp directory; the extra 1 skips the separator after
        // the root.
        const std::string name = path.substr(test::utf8Path(dir.root()).size() + 1);
        dir.write(name, std::string("#G\r\n"));
        std::error_code ignored;
        // Without this check the rows for paths that are too long would also pass when the file
        // was simply not there, and so prove nothing about the limit.
        if (!std::filesystem::is_regular_file(test::fsPath(path), ignored)) {
            ADD_FAILURE() << "could not create " << path;
        }
    }
    return path;
}

// A case's path, or nothing where the platform has no such file.
struct OpensCase {
    const char* name;
    std::function<std::optional<std::string>(const TempDir&)> path;
    bool expected;
};

class MenuFileOpens : public ::testing::TestWithParam<OpensCase> {};

TEST_P(MenuFileOpens, AcceptsOnlyReadableFilesWithinTheLengthLimit) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::optional<std::string> path = GetParam().path(dir);
    if (!path) {
        GTEST_SKIP() << "no such file on this platform";
    }
    MenuModel model;
    // Only success or failure is compared; which problem was found does not matter here.
    EXPECT_EQ(readMenuFile(*path, model).problem == OpenProblem::None, GetParam().expected);
}

// Opening is judged apart from content, so an empty file and a lone "x" are accepted. The length
// limit lies between 259 and 260 units and is tried with pieces of one, two and four UTF-8 bytes,
// so a count in the wrong unit would shift the border and fail a row.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuFileOpens,
    ::testing::Values(
        OpensCase{"ExistingFile",
                  [](const TempDir& d) { return d.write("m.dat", std::string("x")); }, true},
        OpensCase{"EmptyFile", [](const TempDir& d) { return d.write("m.dat", std::string()); },
                  true},
        OpensCase{"Missing", [](const TempDir& d) { return d.path("none.dat"); }, false},
        OpensCase{"Directory", [](const TempDir& d) { return test::utf8Path(d.root()); }, false},
        OpensCase{"EmptyPath", [](const TempDir&) { return std::string(); }, false},
        OpensCase{"EmbeddedNul",
                  [](const TempDir& d) {
                      // The part before the NUL is a file that exists. Code that passed the path
                      // on as a C string would open that file and wrongly accept the whole name.
                      return d.write("m.dat", std::string("x")) + std::string(1, '\0') + "x";
                  },
                  false},
        OpensCase{"NullDevice", [](const TempDir&) { return device(&Devices::null_device); },
                  false},
        OpensCase{"EndlessDevice", [](const TempDir&) { return device(&Devices::endless_device); },
                  false},
        OpensCase{"PipeWithoutWriter",
                  [](const TempDir& d) -> std::optional<std::string> {
                      // Nobody opens the pipe for writing, so an open that waited for a writer
                      // would hang the test instead of returning.
                      const std::string fifo = d.path("pipe");
                      if (!test::makeFifo(fifo)) {
                          return std::nullopt;
                      }
                      return fifo;
                  },
                  true},
        OpensCase{"Length259", [](const TempDir& d) { return pathOfLength(d, 259, "a", true); },
                  true},
        OpensCase{"Length260", [](const TempDir& d) { return pathOfLength(d, 260, "a", true); },
                  false},
        OpensCase{"Length259Umlauts",
                  [](const TempDir& d) { return pathOfLength(d, 259, "\xC3\xBC", true); }, true},
        OpensCase{"Length260Umlauts",
                  [](const TempDir& d) { return pathOfLength(d, 260, "\xC3\xBC", true); }, false},
        // Outside the Basic Multilingual Plane: one code point, two UTF-16 units.
        OpensCase{"Length259WideCharacters",
                  [](const TempDir& d) { return pathOfLength(d, 259, "\xF0\x9F\x98\x80", true); },
                  true},
        OpensCase{"Length260WideCharacters",
                  [](const TempDir& d) { return pathOfLength(d, 260, "\xF0\x9F\x98\x80", true); },
                  false}),
    ::winkvor::test::CaseName());

// Parameters with placeholders: "{menu}" a readable menu file, "{missing}" a path that does
// not exist, "{dir}" a directory, "{long}" an existing file behind a 260-character path.
struct StartCase {
    const char* name;
    std::vector<std::string> params;
    // 0 for a start, 1 when no parameter was given, 2 when the menu file cannot be used.
    int error_code;
    bool timeout_requested;
    // Stays 0 whenever no timeout is requested.
    int timeout_seconds;
    bool preselect_flag;
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, EvaluatesTheParameters) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("menue1.dat", std::string("#Gruppe\r\nEins\r\n"));
    Parameters params;
    for (const std::string& p : GetParam().params) {
        // A placeholder counts only as a whole parameter; anything else is passed on unchanged.
        if (p == "{menu}") {
            params.push_back(menu);
        } else if (p == "{missing}") {
            params.push_back(dir.path("none.dat"));
        } else if (p == "{dir}") {
            params.push_back(test::utf8Path(dir.root()));
        } else if (p == "{long}") {
            // The file really is created, so its length is the only reason left for error 2.
            params.push_back(pathOfLength(dir, 260, "a", true));
        } else {
            params.push_back(p);
        }
    }
    MenuModel model;
    model.pageTitle(2).append('X'); // whatever the caller left there does not survive

    const StartupResult result = startUp(params, model);

    EXPECT_EQ(result.error_code, GetParam().error_code);
    EXPECT_EQ(result.timeout_requested, GetParam().timeout_requested);
    EXPECT_EQ(result.timeout_seconds, GetParam().timeout_seconds);
    EXPECT_EQ(result.preselect_flag, GetParam().preselect_flag);
    EXPECT_FALSE(result.menu_read_failed);
    // The menu has a single group, so nothing in it could overwrite the title of page 2: an empty
    // title proves that the model was cleared, in error mode as well.
    EXPECT_EQ(model.pageTitle(2).length(), 0);
    if (result.error_code != 0) {
        EXPECT_EQ(model.buttonLabel(0, 1).length(), 0) << "error mode keeps the model empty";
    }
}

// With an error the remaining parameters are not evaluated: "30" and "p" after a path that does
// not exist give neither a timeout nor the flag.
INSTANTIATE_TEST_SUITE_P(
    Errors, StartUp,
    ::testing::Values(
        StartCase{"NoParameters", {}, 1, false, 0, false},
        StartCase{"Missing", {"{missing}"}, 2, false, 0, false},
        StartCase{"MissingWithTimeoutAndFlag", {"{missing}", "30", "p"}, 2, false, 0, false},
        StartCase{"Directory", {"{dir}", "p"}, 2, false, 0, false},
        StartCase{"PathOf260Characters", {"{long}"}, 2, false, 0, false}),
    ::winkvor::test::CaseName());

// Parameter 2 is the timeout if all of it is a positive number, decimal or hexadecimal with $, x
// or 0X in front: "$1E" is 1 * 16 + 14 = 30. "30x", "30 " and "1e3" give none, nor does
// "$FFFFFFFF", which is -1 in signed 32 bits. The flag is exactly "p" or "P" as parameter 2 or 3,
// whatever the timeout came to; as parameter 4 it is ignored.
INSTANTIATE_TEST_SUITE_P(
    TimeoutAndFlag, StartUp,
    ::testing::Values(
        StartCase{"MenuOnly", {"{menu}"}, 0, false, 0, false},
        StartCase{"FlagP", {"{menu}", "p"}, 0, false, 0, true},
        StartCase{"FlagCapitalP", {"{menu}", "P"}, 0, false, 0, true},
        StartCase{"TimeoutAndP", {"{menu}", "30", "p"}, 0, true, 30, true},
        StartCase{"TimeoutAndCapitalP", {"{menu}", "30", "P"}, 0, true, 30, true},
        StartCase{"TimeoutOnly", {"{menu}", "30"}, 0, true, 30, false},
        StartCase{"Zero", {"{menu}", "0"}, 0, false, 0, false},
        StartCase{"Negative", {"{menu}", "-5", "p"}, 0, false, 0, true},
        StartCase{"TrailingLetter", {"{menu}", "30x"}, 0, false, 0, false},
        StartCase{"FlagFromParameter2", {"{menu}", "p", "anything"}, 0, false, 0, true},
        StartCase{"FlagFromParameter3", {"{menu}", "junk", "p"}, 0, false, 0, true},
        StartCase{"FlagIgnoredAsParameter4", {"{menu}", "30", "x", "p"}, 0, true, 30, false},
        StartCase{"DoubledP", {"{menu}", "pp"}, 0, false, 0, false},
        StartCase{"SlashP", {"{menu}", "/p"}, 0, false, 0, false},
        StartCase{"DashP", {"{menu}", "-p"}, 0, false, 0, false},
        StartCase{"BlankP", {"{menu}", " p"}, 0, false, 0, false},
        StartCase{"Dollar1E", {"{menu}", "$1E"}, 0, true, 30, false},
        StartCase{"SmallX1e", {"{menu}", "x1e"}, 0, true, 30, false},
        StartCase{"ZeroCapitalX1E", {"{menu}", "0X1E", "P"}, 0, true, 30, true},
        StartCase{"SignedHex", {"{menu}", "-$10"}, 0, false, 0, false},
        StartCase{"Exponent", {"{menu}", "1e3"}, 0, false, 0, false},
        StartCase{"TrailingBlank", {"{menu}", "30 "}, 0, false, 0, false},
        StartCase{"AllOnesHex", {"{menu}", "$FFFFFFFF"}, 0, false, 0, false},
        StartCase{"LargestTimeout", {"{menu}", "2147483647"}, 0, true, 2147483647, false}),
    ::winkvor::test::CaseName());

TEST(StartUpMenu, ReadsTheMenuIntoTheModel) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string menu = dir.write("menue2.dat", std::string("#Gr\x81"
                                                                 "n\r\nEins\r\n"));
    MenuModel model;
    const StartupResult result = startUp({menu, "30", "p"}, model);
    ASSERT_EQ(result.error_code, 0);
    EXPECT_FALSE(result.menu_read_failed);
    // The file's byte 81, an ü in DOS code page 850, arrives as FC, its Windows-1252 code. The
    // leading # and the line end are not part of the title.
    EXPECT_EQ(model.pageTitle(0).view(), "Gr\xFCn");
    // Labels are padded with blanks to 36 characters, here 4 + 32.
    EXPECT_EQ(model.buttonLabel(0, 1).view(), "Eins" + std::string(32, ' '));
    // A button without a line in the file gets 36 blanks, not an empty label; length 0 is what
    // error mode leaves.
    EXPECT_EQ(model.buttonLabel(0, 2).view(), std::string(36, ' '));
}

struct MessageCase {
    const char* name;
    std::vector<std::string> params; // placeholders as in StartCase
    std::string expected;            // "{dir}" stands for the temp directory
};

class StartupErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(StartupErrorMessage, NamesTheCauseAndTheFile) {
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string root = test::utf8Path(dir.root());
    Parameters params;
    for (const std::string& p : GetParam().params) {
        // The menu file is written only for rows that ask for it, at the moment its placeholder is
        // met.
        params.push_back(p == "{menu}"  ? dir.write("m.dat", std::string("#G\r\n"))
                         : p == "{dir}" ? root
                                        : p);
    }
    MenuModel model;
    const StartupResult result = startUp(params, model);
    std::string expected = GetParam().expected;
    if (const auto at = expected.find("{dir}"); at != std::string::npos) {
        // The 5 is the length of "{dir}". One replacement is enough, as no expected text holds the
        // placeholder twice.
        expected.replace(at, 5, root);
    }
    // Gets the same parameters as the start, since the message quotes the path as the user typed
    // it.
    EXPECT_EQ(startupErrorMessage(result, params), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StartupErrorMessage,
    ::testing::Values(
        MessageCase{"Started", {"{menu}"}, ""},
        MessageCase{"NoParameter", {}, "WinKvor: Fehler 01: Es wurde keine Menüdatei angegeben."},
        MessageCase{"Missing",
                    {"keine-solche-datei.dat", "30"},
                    "WinKvor: Fehler 02: Die Menüdatei \"keine-solche-datei.dat\" existiert "
                    "nicht."},
        MessageCase{"Directory",
                    {"{dir}"},
                    "WinKvor: Fehler 02: Die Menüdatei \"{dir}\" ist ein Verzeichnis."},
        MessageCase{"ControlCharactersShownAsQuestionMarks",
                    {"\x1b[31mrot\x07.dat"},
                    "WinKvor: Fehler 02: Die Menüdatei \"?[31mrot?.dat\" existiert nicht."},
        MessageCase{"C1ControlsAndDirectionMarksShownAsQuestionMarks",
                    {"\xC2\x9B"
                     "2J\xE2\x80\xAEtad.exe\xE2\x81\xA6x\xE2\x80\x8F\x9B.dat"},
                    "WinKvor: Fehler 02: Die Menüdatei \"?2J?tad.exe?x??.dat\" existiert "
                    "nicht."}),
    ::winkvor::test::CaseName());

} // namespace
} // namespace winkvor
