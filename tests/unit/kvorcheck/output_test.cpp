/*
 * Tests how the checker's results are written out and how its command line behaves. Menu bytes go
 * through checkMenuBytes into a report, which renderJson or renderText turns into text; the JSON
 * is parsed again and compared with the model inside the report, while the plain text is compared
 * with literal wording. The last group calls runKvorcheck with string streams and temporary files
 * and checks the exit status and which stream received the output. Most literal texts are German,
 * and one test runs only when the language is English.
 */
#include "checker/output.h"
#include "kvorcheck/json_reader.h"
#include "menu/accelerator.h"
#include "menu/codepage.h"
#include "menu/temp_file.h"
#include "menu/utf16_text.h"
#include "test_platform.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace winkvor {
namespace {

// PrintTo is found by GoogleTest through the argument's type. It prints just the name, so raw
// control bytes from the strings stay out of the test log.
struct JsonStringCase {
    const char* name;
    std::string utf8;
    std::string json;
    friend void PrintTo(const JsonStringCase& c, std::ostream* os) { *os << c.name; }
};

class JsonString : public ::testing::TestWithParam<JsonStringCase> {};

// Checks both directions: the exact spelling of the escapes, and that a parser gets the original
// bytes back. The second check would also expose a wrong literal in the table.
TEST_P(JsonString, EscapesWhatJsonForbids) {
    const std::string json = jsonString(GetParam().utf8);
    EXPECT_EQ(json, GetParam().json);
    const auto parsed = test::parseJson(json);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->text, GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonString,
    ::testing::Values(
        JsonStringCase{"Empty", "", "\"\""},
        JsonStringCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        JsonStringCase{"ControlCharacters", std::string("\x01\n\x1f", 3),
                       "\"\\u0001\\u000A\\u001F\""},
        JsonStringCase{"Delete", "\x7F", "\"\\u007F\""},
        JsonStringCase{"C1Controls", "\xC2\x81x\xC2\x9D", "\"\\u0081x\\u009D\""},
        // ASCII only, so that no code page of a console or of PowerShell
        // changes what a script reads.
        JsonStringCase{"LettersAsEscapes", "Grüße €™ ", "\"Gr\\u00FC\\u00DFe \\u20AC\\u2122 \""},
        JsonStringCase{"NoBreakSpace", "\xC2\xA0", "\"\\u00A0\""},
        JsonStringCase{"BeyondTheFirstPlane", "\xF0\x9F\x98\x80", "\"\\uD83D\\uDE00\""}),
    [](const auto& row) { return std::string(row.param.name); });

// The input holds the raw bytes of a menu file, and encoding the word that the JSON should report
// for them.
struct JsonFileCase {
    const char* name;
    std::string input;
    std::string encoding;
    friend void PrintTo(const JsonFileCase& c, std::ostream* os) { *os << c.name; }
};

// Every byte a label can hold, 36 to a line, with the line ends in between.
std::string allLabelBytes() {
    std::string out = "#\"Name\" mit \\ und \x9D\r\n";
    int column = 0;
    // The counter is an int because an 8-bit one could never pass 255 and the loop would not end.
    // The 224 bytes fill six lines of 36 and leave 8 for a last line without a line end. No line
    // starts with "#" (they begin at 32, 68, 104, 140, 176, 212 and 248), so none is taken for a
    // page title.
    for (int b = 32; b <= 255; ++b) {
        out += static_cast<char>(b);
        if (++column == 36) {
            out += "\r\n";
            column = 0;
        }
    }
    return out;
}

class JsonRoundTrip : public ::testing::TestWithParam<JsonFileCase> {};

TEST_P(JsonRoundTrip, DecodesToTheModelAndFindings) {
    const CheckReport report = checkMenuBytes(GetParam().input);
    const auto parsed = test::parseJson(renderJson(report));
    ASSERT_TRUE(parsed.has_value());
    // The exact count catches surplus or repeated keys, which the lookups by name below would not
    // notice.
    ASSERT_EQ(parsed->members.size(), 4u);
    ASSERT_TRUE(parsed->member("encoding") != nullptr);
    EXPECT_EQ(parsed->member("encoding")->text, GetParam().encoding);
    const test::JsonValue* groups = parsed->member("groups");
    const test::JsonValue* findings = parsed->member("findings");
    ASSERT_TRUE(groups != nullptr && findings != nullptr);
    // The JSON lists 20 groups of 10 buttons whatever the file holds, even for the empty one. The
    // literal numbers pin that shape independently of the constants that bound the loops.
    ASSERT_EQ(groups->items.size(), 20u);
    for (int g = 1; g <= kPageCount; ++g) {
        // The model counts pages from 0 but positions on a page from 1, while JSON arrays start at
        // 0. Hence g - 1 goes to both sides, but k - 1 only to the array.
        const test::JsonValue& group = groups->items[static_cast<std::size_t>(g - 1)];
        ASSERT_EQ(group.members.size(), 2u);
        ASSERT_TRUE(group.member("name") != nullptr);
        EXPECT_EQ(group.member("name")->text, shownText(report.model.pageTitle(g - 1).view()));
        const test::JsonValue* buttons = group.member("buttons");
        ASSERT_TRUE(buttons != nullptr);
        ASSERT_EQ(buttons->items.size(), 10u);
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            EXPECT_EQ(buttons->items[static_cast<std::size_t>(k - 1)].text,
                      shownText(report.model.buttonLabel(g - 1, k).view()))
                << g << "," << k;
        }
    }
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(findings->items.size(), report.findings.size());
    for (std::size_t i = 0; i < report.findings.size(); ++i) {
        const test::JsonValue& f = findings->items[i];
        ASSERT_EQ(f.members.size(), 2u);
        ASSERT_TRUE(f.member("line") != nullptr && f.member("message") != nullptr);
        // The reader keeps numbers as double, so the line number is converted for an exact
        // comparison.
        EXPECT_EQ(f.member("line")->number, static_cast<double>(report.findings[i].line));
        EXPECT_EQ(f.member("message")->text, report.findings[i].message);
    }
}

// One row or more for each encoding word. The stray byte FC in the UTF-8 row must not turn the
// file into "dos", since valid multi-byte sequences stand before it. The false passed to utf16File
// selects the big-endian form. In the example the literal is split after \x81 because the "c" that
// follows is a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRoundTrip,
    ::testing::Values(
        JsonFileCase{"EmptyFile", "", "ascii"},
        JsonFileCase{"Example",
                     "#     <<   Systeminformationen   >>\r\n"
                     "> Version Betriebssystem <\r\n"
                     "> Datentr\x84gerbezeichnung von C: <\r\n"
                     "\r\n> Zur\x81"
                     "ck <\r\n",
                     "dos"},
        JsonFileCase{"EveryLabelByte", allLabelBytes(), "dos"},
        JsonFileCase{"Utf8WithReplacements", "#Men\xC3\xBC\n\xE2\x86\x92 \xFC\n", "utf-8"},
        JsonFileCase{"Utf16LittleEndian", test::utf16File(u"#Men\u00FC\r\n\u2192"), "utf-16le"},
        JsonFileCase{"Utf16BigEndian", test::utf16File(u"#Men\u00FC\r\n", false), "utf-16be"},
        JsonFileCase{"FindingsWithQuotes",
                     "\"Zitat\" \\ " + std::string(40, '"') +
                         "\r\n\t\x1a"
                         "x",
                     "ascii"}),
    [](const auto& row) { return std::string(row.param.name); });

// A script reads the labels as the window shows them: no "&" marks, no padding.
TEST(RenderJson, LabelsAsShown) {
    // A single "&" vanishes and a doubled one shows as one, so "#&Netz && Mail" reads "Netz &
    // Mail". Blanks at the end of a label go, but the two in front of "Fish" stay. The empty line
    // still uses up a button, which puts "Ende" fourth.
    const CheckReport report =
        checkMenuBytes("#&Netz && Mail\r\n&Browser\r\n  Fish && Chips  \r\n\r\nEnde&\r\n");
    const auto parsed = test::parseJson(renderJson(report));
    ASSERT_TRUE(parsed.has_value());
    const test::JsonValue& page = parsed->member("groups")->items[0];
    EXPECT_EQ(page.member("name")->text, "Netz & Mail");
    const std::vector<std::string> expected = {"Browser", "  Fish & Chips", "", "Ende", ""};
    // The fifth entry lies past the end of the file and must be present but empty.
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(page.member("buttons")->items[k].text, expected[k]) << k;
    }
}

TEST(RenderText, ShowsPagesWithContentThenFindings) {
    const CheckReport report = checkMenuBytes("#Werkzeuge\r\nEditor\r\n\r\n  Gr\x94\xE1"
                                              "e\r\n"
                                              "#\r\n#\r\n\r\n\r\nUnten \"&\"\r\n\tx\r\n");
    const std::string expected = "Gelesen als: DOS-Codepage (das erste Byte über 127, in Zeile 4, "
                                 "ist kein UTF-8)\n"
                                 "Zeilenenden: CR LF\n\n"
                                 "Seite 01: Werkzeuge\n"
                                 "    1  Editor\n"
                                 "    2\n"
                                 "    3    Größe\n"
                                 "    4\n    5\n    6\n    7\n    8\n    9\n   10\n"
                                 "Seite 03: (ohne Namen)\n"
                                 "   21\n   22\n"
                                 "   23  Unten \"&\"\n"
                                 "   24  x\n"
                                 "   25\n   26\n   27\n   28\n   29\n   30\n"
                                 "\nHinweise:\n"
                                 "Zeile 10: Steuerzeichen werden übergangen, nicht als Zeichen "
                                 "oder Zeilenende\n  gelesen: 1 Tabulator.\n";
    EXPECT_EQ(renderText(report), expected);
}

TEST(RenderText, SaysSoWhenNothingIsShownOrFound) {
    // With no page to show, the blank line after the header is followed directly by the one before
    // the findings.
    EXPECT_EQ(renderText(checkMenuBytes("")),
              "Gelesen als: nur ASCII-Zeichen (als UTF-8 und in der DOS-Codepage gleich)\n"
              "Zeilenenden: keine (nur eine Zeile)\n\n"
              "\nHinweise:\n"
              "Zeile 1: Die Datei hat weder einen Seitentitel noch eine beschriftete Taste:\n"
              "  WinKvor zeigt 20 leere Seiten mit 200 leeren Schaltflächen.\n");
    // A menu without findings gets no heading at all, not one with nothing below it.
    EXPECT_EQ(renderText(checkMenuBytes("#Werkzeuge\r\nEditor\r\n")).find("\nHinweise:"),
              std::string::npos);
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ü", the bytes C3 BC,
// counts once. This equals the columns as long as each character is one column wide.
std::size_t codePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Every line fits a console of 80 columns without the console's own break (79 characters at
// most).
void expectFitsEightyColumns(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(codePoints(line), 79u) << line;
    }
}

// A finding is broken between words only: its lines, joined by blanks, give it again.
TEST(RenderText, FitsEightyColumnsBrokenBetweenWords) {
    // The 50 x are more than the 36 characters a label may have, which yields a message long
    // enough to be broken.
    const std::string menu = "#G\r\n" + std::string(50, 'x') + "\r\nA\tB &\r\n";
    const CheckReport report = checkMenuBytes(menu);
    const std::string text = renderText(report);
    expectFitsEightyColumns(text);
    expectFitsEightyColumns(kvorcheckHelpText(false));
    expectFitsEightyColumns(kvorcheckHelpText(true));
    // 10 is the length of "Hinweise:\n", so the findings start right after the heading.
    const std::string findings = text.substr(text.find("Hinweise:\n") + 10);
    std::string joined;
    std::istringstream lines(findings);
    for (std::string line; std::getline(lines, line);) {
        // A finding starts with "Zeile", so two leading blanks mark a line that continues the one
        // before.
        const bool continued = line.starts_with("  ");
        // A continuation trades its two blanks for the single one lost at the break: "Zeilenende"
        // and "  gelesen" become "Zeilenende gelesen". Any other line starts a new finding, with a
        // line feed before all but the first.
        joined += continued ? " " + line.substr(2) : (joined.empty() ? "" : "\n") + line;
    }
    std::string expected;
    for (const Finding& f : report.findings) {
        // Built from the report itself, so a change in a message's wording does not break this
        // test.
        expected += (expected.empty() ? "" : "\n") + trf("Zeile %d: %s", {f.line, f.message});
    }
    EXPECT_EQ(joined, expected);
    // Each finding ends with a line feed, so a higher count proves that one was broken. Without
    // this check the test would also pass if nothing had ever been wrapped.
    EXPECT_GT(std::count(findings.begin(), findings.end(), '\n'),
              static_cast<std::ptrdiff_t>(report.findings.size()))
        << "at least one finding took two lines";
}

// In English (kvorcheck_tests.english) the same holds for the English texts.
TEST(RenderTextInEnglish, FitsEightyColumns) {
    // The language is fixed outside this test, so a run in another language skips it instead of
    // failing on the wording.
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in kvorcheck_tests.english";
    }
    const std::string text =
        renderText(checkMenuBytes("#G\r\n" + std::string(50, 'x') + "\r\nA\tB &\r\n"));
    EXPECT_NE(text.find("\nFindings:\nLine 2: The line is longer than 36 characters:"),
              std::string::npos)
        << text;
    expectFitsEightyColumns(text);
    expectFitsEightyColumns(renderText(checkMenuBytes("")));
    expectFitsEightyColumns(kvorcheckHelpText(false));
    expectFitsEightyColumns(kvorcheckHelpText(true));
    // The pointer to the English version closes the German help, and would be pointless in a text
    // that is already English.
    EXPECT_EQ(kvorcheckHelpText(false).find("In English"), std::string::npos);
}

// Bytes without a printable character must not reach the terminal as they are.
TEST(RenderText, ShowsUnprintableBytesAsHex) {
    // The number in angle brackets is the byte as it stands in the file, so 9D shows as <9D>. The
    // literal is split because "b" would otherwise join the hex escape.
    const std::string text = renderText(checkMenuBytes("#a\x9D"
                                                       "b\r\nc\x7F\x8D\r\n"));
    EXPECT_NE(text.find("Seite 01: a<9D>b\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    1  c<7F><8D>\n"), std::string::npos) << text;
}

// One call of the command line with what it should leave behind. In the cases below, status 0
// means no findings, or help and version; 1 means findings; 2 means wrong usage or a file that
// cannot be read.
struct RunCase {
    const char* name;
    // "CLEAN", "FINDINGS", "DIR" and "NULL_DEVICE" stand for prepared paths.
    std::vector<std::string> args;
    int status;
    // When false, the output is simply not parsed; the test does not assert that it is something
    // other than JSON.
    bool json_out;   // stdout holds one valid JSON object
    std::string err; // text expected on stderr ("" = stderr stays empty)
    // An empty text is found in any output, so it checks nothing by itself.
    std::string out; // text expected on stdout
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class Run : public ::testing::TestWithParam<RunCase> {};

TEST_P(Run, ExitStatusAndStreams) {
    // Both files are made for every case, used or not, and must live until runKvorcheck has
    // returned.
    test::TempFile clean("#Werkzeuge\r\nEditor\r\n");
    test::TempFile findings("#Werkzeuge\r\n" + std::string(40, 'x') + "\r\n");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // The case table is built when the tests are registered, before these files exist, so it
        // holds placeholders that are swapped for real paths here. Any other argument is passed on
        // unchanged.
        args.push_back(arg == "CLEAN"      ? clean.path()
                       : arg == "FINDINGS" ? findings.path()
                       : arg == "DIR"      ? test::utf8Path(std::filesystem::temp_directory_path())
                       : arg == "NULL_DEVICE" ? test::specialFiles().null_device
                                              : arg);
    }
    std::ostringstream out;
    std::ostringstream err;
    // The streams are parameters, so the whole command runs inside the test process and both
    // outputs can be inspected.
    EXPECT_EQ(runKvorcheck(args, out, err), GetParam().status);
    if (GetParam().json_out) {
        EXPECT_TRUE(test::parseJson(out.str()).has_value()) << out.str();
    }
    EXPECT_NE(out.str().find(GetParam().out), std::string::npos) << out.str();
    if (GetParam().err.empty()) {
        // Findings are a result and not an error: they go to stdout with status 1, and stderr
        // stays empty. When an error text is expected, stdout must be empty, so that a script
        // never reads half an answer.
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(GetParam().err), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

// The flag --json works before and after the path and leaves the status alone. After "--" even
// "--version" and "-x" are paths, so they end as missing files with status 2, while "-x" without
// it is an unknown option. Exactly one file is required: none and two both give the usage text. In
// the last row the escape byte 1B in the file name must come out as the four characters \x1B, so
// that a name cannot steer the terminal.
INSTANTIATE_TEST_SUITE_P(
    Cases, Run,
    ::testing::Values(
        RunCase{"CleanFile", {"CLEAN"}, 0, false, "", "Seite 01: Werkzeuge"},
        RunCase{"FileWithFindings", {"FINDINGS"}, 1, false, "", "Zeile 2: Die Zeile ist länger"},
        RunCase{"JsonClean", {"--json", "CLEAN"}, 0, true, "", "\"findings\": []"},
        RunCase{"JsonWithFindings", {"FINDINGS", "--json"}, 1, true, "", "\"line\": 2"},
        RunCase{"PathAfterDoubleDash", {"--", "CLEAN"}, 0, false, "", "Editor"},
        RunCase{"Help", {"--help"}, 0, false, "", "Aufruf: kvorcheck"},
        RunCase{"HelpNamesExitCodes",
                {"-h"},
                0,
                false,
                "",
                "  2          die Datei kann nicht gelesen werden"},
        RunCase{"HelpEndsWithTheWayToEnglish",
                {"--help"},
                0,
                false,
                "",
                "\nIn English: "}, // the platform's form: see the usage tests
        RunCase{"Version", {"--version"}, 0, false, "", "kvorcheck "},
        RunCase{
            "VersionAfterDoubleDashIsAPath", {"--", "--version"}, 2, false, "gibt es nicht", ""},
        RunCase{"NoArguments", {}, 2, false, "Aufruf: kvorcheck [--json] MENÜDATEI", ""},
        RunCase{"OnlyJsonFlag", {"--json"}, 2, false, "Aufruf:", ""},
        RunCase{"TwoFiles", {"CLEAN", "FINDINGS"}, 2, false, "Aufruf:", ""},
        RunCase{"UnknownOption", {"-x", "CLEAN"}, 2, false, "unbekannte Option „-x“", ""},
        RunCase{"MissingFile", {"/nonexistent/menu.dat"}, 2, false, "gibt es nicht", ""},
        RunCase{"Directory", {"DIR"}, 2, false, "ist ein Verzeichnis", ""},
        RunCase{"Device", {"--json", "NULL_DEVICE"}, 2, false, "keine gewöhnliche Datei", ""},
        RunCase{"DashAfterDoubleDashIsAPath", {"--", "-x"}, 2, false, "„-x“ gibt es nicht", ""},
        RunCase{"ControlCharactersInNameEscaped",
                {"/nonexistent/\x1B[2J\x07.dat"},
                2,
                false,
                "„/nonexistent/\\x1B[2J\\x07.dat“",
                ""}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace winkvor
