/*
 * Runs the checker over menu files built in memory and compares its findings, messages and
 * descriptions with tables. Small builders put the bytes together, and expected line numbers count
 * from 1. The table of findings serves three tests: lines and kinds, the same report from a file
 * on disk, and the same model as MenuReader builds alone. Further tables cover the wording, the
 * limit on findings, encoding and line ends, paths that cannot be checked, and the detection of
 * UTF-8.
 */
#include "checker/check.h"
#include "checker/output.h"
#include "menu/temp_file.h"
#include "menu/utf16_text.h"
#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace winkvor {
namespace {

using Expected = std::vector<std::pair<std::uint64_t, FindingKind>>;
using namespace std::string_literals;
using test::utf16File;

struct FindingCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and made of letters
    // and digits.
    std::string name;
    // The raw bytes of the file; the string carries its length, so zero bytes may stand anywhere
    // in it.
    std::string input;
    Expected findings;
    // Shows the name alone in test output, where the inputs can hold control bytes or run to
    // thousands of lines.
    friend void PrintTo(const FindingCase& c, std::ostream* os) { *os << c.name; }
};

// Ends every line with CR LF, the last one too; a case that needs an unfinished last line writes
// its bytes out.
std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\r\n";
    }
    return out;
}

// Exactly n bytes of plain ASCII, running from a to z and over again. The text has no "#", "&" or
// blank that could cause a finding of its own, and a cut in it can be predicted: letters(40) loses
// its last four characters.
std::string letters(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += static_cast<char>('a' + i % 26);
    }
    return out;
}

std::string repeated(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += line;
    }
    return out;
}

// "#G1", "#G2", ... one line each, or with `buttons` button lines after each.
std::string groups(int count, int buttons) {
    std::string out;
    for (int g = 1; g <= count; ++g) {
        out += "#G" + std::to_string(g) + "\r\n";
        for (int k = 1; k <= buttons; ++k) {
            out += "B" + std::to_string(k) + "\r\n";
        }
    }
    return out;
}

// Drops the message, so that a change of wording does not touch the table of findings; the texts
// have tests of their own below.
Expected kindsOf(const std::vector<Finding>& findings) {
    Expected out;
    for (const Finding& f : findings) {
        out.emplace_back(f.line, f.kind);
    }
    return out;
}

std::vector<FindingCase> findingCases() {
    using K = FindingKind;
    // Inputs with zero bytes pass their length, 16 and 6 here, because the constructor would
    // otherwise stop at the first zero. Literals are split where a letter that is also a hex digit
    // follows a \x escape, or the escape would take it in. The cases without a byte order mark
    // remove it with substr(2), as utf16File puts those two bytes in front.
    return {
        {"CleanMenu", crlf({"#Werkzeuge", "Editor", "Rechner"}), {}},
        {"DosUmlautsAreNotUtf8",
         crlf({"#Men\x81",
               "Gr\x94\xE1"
               "e",
               "\x84\x94\x81"}),
         {}},
        // Nothing to show: 20 empty pages, which a script can only fall through.
        {"EmptyFile", "", {{1, K::NoButton}}},
        {"OnlyNulBytes", std::string(8, '\0'), {{1, K::NoButton}}},
        {"OnlyBlankLines", crlf({"", "   ", ""}), {{1, K::NoButton}}},
        {"OnlyAPageTitle", crlf({"#Titel"}), {}},
        {"NoGroupLinesAtAll", groups(0, 0) + crlf({"A", "B", "C"}), {}},
        {"LongButtonLine", crlf({"#G", letters(40)}), {{2, K::LongLine}}},
        {"Exactly36IsNotLong", crlf({"#" + letters(36), letters(36)}), {}},
        {"LongGroupName", crlf({"#" + letters(37)}), {{1, K::LongLine}}},
        {"SpareLineWithText", groups(1, 11), {{12, K::SpareLine}}},
        {"BlankSpareLineBeforeGroupLine", groups(1, 10) + crlf({"", "#C"}), {{12, K::SpareLine}}},
        {"BlankSpareLineAtEndIsQuiet", groups(1, 10) + crlf({"", ""}), {}},
        {"ControlBytesInSpareLineNotReported", groups(1, 10) + "x\ty\r\n", {{12, K::SpareLine}}},
        {"TextBeyondGroup20IsOneFinding",
         groups(20, 1) + crlf({"#G21", "x", "y", "#G22", "z"}),
         {{41, K::BeyondGroup20}}},
        {"ManyLinesBeyondGroup20AreOneFinding",
         groups(21, 0) + repeated("x\ty" + letters(40) + "\r\n", 50000),
         {{21, K::BeyondGroup20}}},
        {"BlankLinesBeyondGroup20AreQuiet", groups(20, 10) + repeated("\r\n", 30), {}},
        {"LfOnlyFileIsClean", "#Men\x81\nEins\nZwei\n", {}},
        {"LfOnlyLinesAreNotOneLongLine", "Programm Eins\nProgramm Zwei\nProgramm Drei\n", {}},
        {"LoneLfInCrFileEndsLine", "A\r\nB\nC\r\n", {}},
        {"LfOnlyBlankLineInCrFile", "A\r\n\nB\r\n", {}},
        {"LfOnlyLongLine", "#G\n" + letters(40) + "\nB\n", {{2, K::LongLine}}},
        {"CrLfIsNoFinding", crlf({"A", "B", ""}), {}},
        {"TabInLine", "A\tB\r\n", {{1, K::ControlBytes}}},
        {"TabBeforeGroupLine", "\t#G\r\n", {{1, K::ControlBytes}}},
        {"TabInDiscardedRestOnlyLongLine", letters(40) + "\t\r\n", {{1, K::LongLine}}},
        {"ByteOrderMarkIsQuiet", "\xEF\xBB\xBF#Titel\r\nA\r\n", {}},
        {"ByteOrderMarkAndUtf8Text",
         "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
         "e\r\n",
         {}},
        {"Utf8ButtonIsClean",
         crlf({"#G", "Gr\xC3\xBC"
                     "n"}),
         {}},
        {"Utf8GroupNameIsClean", crlf({"#Men\xC3\xBC"}), {}},
        {"Utf8CharacterCountsOnce", crlf({letters(35) + "\xC3\xBC"}), {}},
        {"Utf8InDosFile",
         crlf({"Gr\x81n", "Gr\xC3\xBC"
                          "n"}),
         {{2, K::Utf8Text}}},
        {"CharactersMissingInWindows1252",
         crlf({"#G", "Pfeil \xE2\x86\x92 \xF0\x9F\x98\x80"}),
         {{2, K::Replaced}, {2, K::Replaced}}},
        {"MalformedByteInUtf8File",
         crlf({"Gr\xC3\xBC"
               "n",
               "Gr\xFC"
               "n"}),
         {{2, K::Replaced}}},
        {"Utf16LittleEndianIsRead", std::string("\xFF\xFE#\0G\0\r\0\n\0\xFC\0\r\0\n\0", 16), {}},
        {"Utf16BigEndianIsRead", std::string("\xFE\xFF\0#\0G", 6), {}},
        {"Utf16FindingsAsInUtf8",
         utf16File(u"#G\r\n\tA\u2192"s + char16_t{0xDC00} + u"\r\n" + std::u16string(40, u'x')),
         {{2, K::Replaced}, {2, K::Replaced}, {2, K::ControlBytes}, {3, K::LongLine}}},
        {"Utf16CtrlZBeforeEnd", utf16File(u"A\r\n\u001AB"), {{2, K::CtrlZ}}},
        {"Utf16TrailingCtrlZIsQuiet", utf16File(u"A\r\n\u001A"), {}},
        {"Utf16WithoutByteOrderMarkIsOneFinding",
         utf16File(u"#Men\u00FC\r\n\tEins\r\nZwei\r\n" + std::u16string(60, u'x') + u"\r\n##\r\n" +
                   std::u16string(30, u'\n'))
             .substr(2),
         {{1, K::Utf16}}},
        {"Utf16BigEndianWithoutByteOrderMark",
         utf16File(u"#G\r\nA\u00E4\r\n", false).substr(2),
         {{1, K::Utf16}}},
        {"FewZeroBytesAreControlBytes",
         crlf({"#G", "A"s + '\0' + "B", letters(40)}),
         {{2, K::ControlBytes}, {3, K::LongLine}}},
        {"ReplacedInSpareLineIsOnlySpareLine",
         groups(1, 10) + crlf({"\xE2\x86\x92"}),
         {{12, K::SpareLine}}},
        {"ReplacedInDiscardedRestIsOnlyLongLine",
         crlf({letters(36) + "\xE2\x86\x92"}),
         {{1, K::LongLine}}},
        {"CtrlZBeforeEnd",
         "A\r\n\x1a"
         "B\r\n",
         {{2, K::CtrlZ}}},
        {"TrailingCtrlZIsQuiet", "A\r\n\x1a", {}},
        {"HashAfterBlanks", crlf({"#G", "  #Keine Gruppe"}), {{2, K::HashAfterBlanks}}},
        {"RepeatedHash", crlf({"##Titel", "A"}), {{1, K::RepeatedHash}}},
        {"ButtonsBeforeFirstGroup", crlf({"", "#G", "A"}), {{2, K::ButtonsBeforeFirstGroup}}},
        {"AmpersandsThatUnderlineALetter",
         crlf({"#&Werkzeuge", "&Editor", "Fish && Chips", "Sch&reiben", "&&", "A&&&b"}),
         {}},
        {"AmpersandBeforeBlank",
         crlf({"#Haus & Hof", "Kaffee & Kuchen", "&Editor", "Tee&"}),
         {{1, K::LoneAmpersand}, {2, K::LoneAmpersand}, {4, K::LoneAmpersand}}},
        {"AmpersandAtEndOfTitle", crlf({"#Ende&", "Ende&&"}), {{1, K::LoneAmpersand}}},
        {"AmpersandCutAt36", crlf({letters(35) + "&x"}), {{1, K::LongLine}, {1, K::LoneAmpersand}}},
        {"SharedAcceleratorFirstWins",
         crlf({"#G", "&Editor", "&Rechner", "&email", "&Ende", "E&nde"}),
         {{4, K::SharedAccelerator}, {5, K::SharedAccelerator}}},
        {"SharedAcceleratorIgnoresCase",
         crlf({"#G", "&ärger", "&Äpfel"}),
         {{3, K::SharedAccelerator}}},
        {"SharedAcceleratorDosLetters",
         crlf({"#G", "&\x84rger", "&\xE4pfel"}),
         {{3, K::SharedAccelerator}}},
        {"SameAcceleratorOnAnotherPage", crlf({"#G", "&Editor", "#H", "&Ende"}), {}},
        {"TitleAcceleratorIsNotAButtons", crlf({"#&Editor", "&Ende"}), {}},
        {"SpareLineAcceleratorNotCounted",
         "#G\r\n&A\r\n" + repeated("x\r\n", 9) + "&a\r\n",
         {{12, K::SpareLine}}},
        {"SortedByLine",
         "\t" + groups(21, 0) +
             "x\x1a"
             "rest",
         {{1, K::ControlBytes}, {21, K::BeyondGroup20}, {22, K::CtrlZ}}},
    };
}

class Findings : public ::testing::TestWithParam<FindingCase> {};

// Text that is not shown gets no findings for its content: a tab after 40 letters gives only
// LongLine, and a tab or a missing character in a spare line gives only SpareLine. A cut can also
// cause a finding: 35 letters and "&x" are 37 characters, so the "&" becomes the last one kept and
// stands alone.
TEST_P(Findings, NameEachSilentShapingWithItsLine) {
    EXPECT_EQ(kindsOf(checkMenuBytes(GetParam().input).findings), GetParam().findings);
}

TEST_P(Findings, FileGivesTheSameReport) {
    test::TempFile file(GetParam().input);
    CheckReport from_file;
    // Ends the test if the file does not open, instead of comparing a report that was never
    // filled.
    ASSERT_TRUE(checkMenuFile(file.path(), from_file).ok());
    const CheckReport from_memory = checkMenuBytes(GetParam().input);
    EXPECT_TRUE(from_file.model == from_memory.model);
    // Must stop the test on a difference, since the loop below uses the same index in both lists
    // and would read past the end of the shorter one.
    ASSERT_EQ(from_file.findings.size(), from_memory.findings.size());
    for (std::size_t i = 0; i < from_file.findings.size(); ++i) {
        EXPECT_EQ(from_file.findings[i].line, from_memory.findings[i].line);
        // Here the wording counts too: reading from disk must not change even the numbers inside a
        // message.
        EXPECT_EQ(from_file.findings[i].message, from_memory.findings[i].message);
    }
}

// The checker watches the program's own reader: its model is the one the program shows.
TEST_P(Findings, ModelIsTheProgramsModel) {
    // Declared before the reader, which fills it; the model is complete only after finish().
    MenuModel plain;
    MenuReader reader(plain);
    // The length is passed along with the pointer, so zero bytes in the input do not end it early.
    reader.feed(reinterpret_cast<const std::uint8_t*>(GetParam().input.data()),
                GetParam().input.size());
    // Tells the reader that no more bytes follow. An input such as the big-endian "#G" stops
    // without a line end, so nothing in its bytes marks the last line as complete.
    reader.finish();
    EXPECT_TRUE(checkMenuBytes(GetParam().input).model == plain);
}

INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(findingCases()),
                         [](const auto& row) { return row.param.name; });

struct MessageCase {
    const char* name;
    std::string input;
    FindingKind kind;
    // Only a part of the message, so a case names just the words and numbers it is about.
    std::string text;
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class FindingMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FindingMessages, SayWhatHappens) {
    const CheckReport report = checkMenuBytes(GetParam().input);
    // Without this flag a report that lacks the finding would pass, because the loop would then
    // check nothing.
    bool found = false;
    for (const Finding& f : report.findings) {
        // Findings of other kinds are passed over, but each one of the wanted kind must contain
        // the text; an input should therefore not cause two that differ in it.
        if (f.kind == GetParam().kind) {
            found = true;
            EXPECT_NE(f.message.find(GetParam().text), std::string::npos) << f.message;
        }
    }
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindingMessages,
    ::testing::Values(
        MessageCase{"LongLineShowsKeptTextConverted",
                    crlf({"Gr\x94\xE1"
                          "e " +
                          letters(40)}),
                    FindingKind::LongLine,
                    "10 Zeichen entfallen, angezeigt wird nur „Größe " + letters(30) + "“"},
        MessageCase{"CtrlZOneUnreadByte",
                    "A\x1a"
                    "B",
                    FindingKind::CtrlZ, "das Byte danach wird nicht gelesen"},
        MessageCase{"CtrlZCountsUnreadBytes",
                    "A\x1a"
                    "BCD",
                    FindingKind::CtrlZ, "die 3 Bytes danach werden nicht gelesen"},
        MessageCase{"BeyondCountsLines", groups(20, 1) + crlf({"#X", "", "y"}),
                    FindingKind::BeyondGroup20, "2 Zeilen mit Text bis Zeile 43"},
        MessageCase{"SpareLineNamesFollowingGroups", groups(1, 11), FindingKind::SpareLine,
                    "Taste 1 von Seite 2, eine „#“-Zeile danach öffnet Seite 3"},
        MessageCase{"HashAfterBlanksNamesButton", crlf({"#G", "A", " #B"}),
                    FindingKind::HashAfterBlanks, "Taste 2 von Seite 1 (Programm 2)"},
        MessageCase{"ButtonsBeforeFirstGroupNamesGroup", crlf({"A", "B", "#G"}),
                    FindingKind::ButtonsBeforeFirstGroup,
                    "öffnet Seite 2, weil die 2 Zeilen davor"},
        MessageCase{"RepeatedHashNamesEmptyGroups", crlf({"#G", "###Titel"}),
                    FindingKind::RepeatedHash,
                    "die Seiten 2 bis 3 bleiben ohne Titel und Tasten, der Titel gehört zu "
                    "Seite 4"},
        MessageCase{"ControlBytesCounted", "A\t\tB\x01\nC\r\n", FindingKind::ControlBytes,
                    "2 Tabulatoren, 1 anderes Steuerzeichen."},
        MessageCase{"Utf8InDosFileShowsWhatTheWindowShows",
                    crlf({"M\x81hle", "Gr\xC3\xBC"
                                      "n"}),
                    FindingKind::Utf8Text,
                    "in Zeile 1, ist kein UTF-8); Umlaute erscheinen daher "
                    "falsch: „GrÃ¼n“"},
        MessageCase{"LongLineInUtf8FileNotConvertedAgain", crlf({"\xC3\xA1" + letters(40)}),
                    FindingKind::LongLine,
                    "5 Zeichen entfallen, angezeigt wird nur „á" + letters(35) + "“"},
        MessageCase{"ReplacedNamesCharacter", crlf({"Pfeil \xE2\x86\x92"}), FindingKind::Replaced,
                    "Das Zeichen „→“ (U+2192) gibt es in Windows-1252 nicht; WinKvor zeigt dafür "
                    "„?“."},
        MessageCase{"ReplacedFourByteCharacter", crlf({"\xF0\x9F\x98\x80"}), FindingKind::Replaced,
                    "„😀“ (U+1F600)"},
        MessageCase{"ReplacedInvisibleCharacterByCodeOnly",
                    "A\xE2\x80\xAE"
                    "B",
                    FindingKind::Replaced, "Das Zeichen (U+202E) gibt es"},
        MessageCase{"Utf16UnpairedSurrogateNamesUnit", utf16File(u"a"s + char16_t{0xD83D}),
                    FindingKind::Replaced,
                    "Die UTF-16-Einheit 0xD83D ist eine Hälfte eines Ersatzpaars"},
        MessageCase{"Utf16OddSizeNamesLastByte", utf16File(u"a") + "\x41", FindingKind::Replaced,
                    "Das letzte Byte 0x41 ergibt keine ganze UTF-16-Einheit"},
        MessageCase{"Utf16CtrlZCountsUnreadBytes", utf16File(u"A\u001A") + "BCD",
                    FindingKind::CtrlZ, "die 3 Bytes danach werden nicht gelesen"},
        MessageCase{"Utf16WithoutByteOrderMarkSaysSo", utf16File(u"#G\r\nA\r\n").substr(2),
                    FindingKind::Utf16, "Die Datei sieht nach UTF-16 ohne Byte Order Mark aus"},
        MessageCase{"AmpersandBeforeBlankSaysWhatToWrite", crlf({"Kaffee & Kuchen"}),
                    FindingKind::LoneAmpersand,
                    "Ein einzelnes „&“ in der Beschriftung steht vor einem Leerzeichen: es wird "
                    "nicht gezeigt und unterstreicht ein Leerzeichen. Für ein sichtbares „&“ "
                    "„&&“ schreiben."},
        MessageCase{"AmpersandAtEndOfTitle", crlf({"#Haus&"}), FindingKind::LoneAmpersand,
                    "im Seitentitel steht am Ende: es wird nicht gezeigt und unterstreicht "
                    "nichts."},
        MessageCase{"SharedAcceleratorNamesTheFirst", crlf({"#G", "A", "&Editor", "&ende"}),
                    FindingKind::SharedAccelerator,
                    "Das Kürzel „e“ hat schon Taste 2 dieser Seite (Zeile 3); wer es tippt, "
                    "wählt immer jene."},
        MessageCase{"MalformedNamesByte",
                    crlf({"\xC3\xA4", "Gr\xFC"
                                      "n"}),
                    FindingKind::Replaced,
                    "Das Byte 0xFC ist kein Teil eines gültigen UTF-8-Zeichens"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FindingLimit, CutsListAndCountsTheRest) {
    const std::string input = "#G\r\n" + repeated(letters(40) + "\r\n", 6) +
                              "\x1a"
                              "junk";
    const CheckReport report = checkMenuBytes(input, 3);
    using K = FindingKind;
    EXPECT_EQ(
        kindsOf(report.findings),
        (Expected{
            {2, K::LongLine}, {3, K::LongLine}, {4, K::LongLine}, {8, K::CtrlZ}, {8, K::Omitted}}));
    EXPECT_EQ(report.findings.back().message, "3 weitere Hinweise ab Zeile 5 ausgelassen.");
}

struct DescribeCase {
    const char* name;
    std::string input;
    std::string encoding;  // the start of encodingText
    std::string line_ends; // lineEndText
    friend void PrintTo(const DescribeCase& c, std::ostream* os) { *os << c.name; }
};

class Describe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, SaysHowTheFileWasRead) {
    const CheckReport report = checkMenuBytes(GetParam().input);
    // The text is streamed as well because a failed EXPECT_TRUE would otherwise report only that
    // the comparison was false.
    EXPECT_TRUE(encodingText(report).starts_with(GetParam().encoding)) << encodingText(report);
    EXPECT_EQ(lineEndText(report.line_ends), GetParam().line_ends);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Describe,
    ::testing::Values(
        DescribeCase{"Empty", "", "nur ASCII-Zeichen", "keine (nur eine Zeile)"},
        DescribeCase{"CrLf", "A\r\nB\r\n", "nur ASCII-Zeichen", "CR LF"},
        DescribeCase{"Lf", "A\nB", "nur ASCII-Zeichen", "LF"},
        DescribeCase{"Cr", "A\rB\r", "nur ASCII-Zeichen", "CR"},
        DescribeCase{"CrLfAfterLongLine", std::string(40, 'x') + "\r\nB\r\n", "nur ASCII-Zeichen",
                     "CR LF"},
        DescribeCase{"Mixed", "A\r\nB\nC\rD\r\n", "nur ASCII-Zeichen",
                     "gemischt: 2 × CR LF, 1 × CR, 1 × LF"},
        DescribeCase{"Utf8WithByteOrderMark",
                     "\xEF\xBB\xBF"
                     "A\n",
                     "UTF-8 mit Byte Order Mark", "LF"},
        DescribeCase{"Utf8FromLine2",
                     "A\r\nGr\xC3\xBC"
                     "n",
                     "UTF-8 (erkannt in Zeile 2)", "CR LF"},
        DescribeCase{"Utf16LittleEndian", utf16File(u"A\r\nB\r\n"), "UTF-16 LE mit Byte Order Mark",
                     "CR LF"},
        DescribeCase{"Utf16BigEndian", utf16File(u"A\nB", false), "UTF-16 BE mit Byte Order Mark",
                     "LF"},
        DescribeCase{"Dos",
                     "A\nGr\x81"
                     "n",
                     "DOS-Codepage (das erste Byte über 127, in Zeile 2, ist kein UTF-8)", "LF"}),
    [](const auto& row) { return std::string(row.param.name); });

// WinKvor refuses a path of more than 259 characters before it looks for the file, so the
// checker does too, and says so; one character less is merely missing.
TEST(LongPath, IsRefusedAsWinKvorRefusesIt) {
    // Both sides of the limit: 259 characters are still looked up, 260 are refused.
    for (const std::size_t length : {std::size_t{259}, std::size_t{260}}) {
        // "ü" is one character in two bytes: the limit counts characters.
        const std::string path = "/nonexistent/" + std::string(length - 18, 'm') + "ü.dat";
        // Filled by checkMenuFile below; runKvorcheck is given only the path and the two streams.
        CheckReport report;
        std::ostringstream out;
        std::ostringstream err;
        // The exit code is 2 for both lengths, so only the problem and the message can tell them
        // apart.
        EXPECT_EQ(runKvorcheck({path}, out, err), 2);
        if (length == 259) {
            // The folder does not exist, so a path within the limit gets as far as the search and
            // fails there. It is one byte longer than its 259 characters, and a limit counted in
            // bytes would refuse it.
            EXPECT_EQ(checkMenuFile(path, report).problem, OpenProblem::NotFound);
        } else {
            EXPECT_EQ(checkMenuFile(path, report).problem, OpenProblem::PathTooLong);
            EXPECT_NE(err.str().find("ist länger als 259 Zeichen; WinKvor öffnet ihn nicht"),
                      std::string::npos)
                << err.str();
        }
    }
}

struct StatusCase {
    const char* name;
    std::string path;
    // Tells a missing path from one that exists but is no ordinary file; the message for the user
    // depends on it.
    OpenProblem problem;
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class FileStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(FileStatus, TellsWhyAFileCannotBeChecked) {
    CheckReport report;
    // "{null}" is this platform's null device: /dev/null or NUL.
    const std::string path =
        GetParam().path == "{null}" ? test::specialFiles().null_device : GetParam().path;
    EXPECT_EQ(checkMenuFile(path, report).problem, GetParam().problem);
    // A failed open adds no findings, so an empty list alone does not mean that a menu is in
    // order; a caller has to look at the problem first.
    EXPECT_TRUE(report.findings.empty());
}

// "/" is a directory on Windows as well, the root of the current drive. An empty path counts as
// not found, and a device is told apart from both a missing file and a directory.
INSTANTIATE_TEST_SUITE_P(Cases, FileStatus,
                         ::testing::Values(StatusCase{"Missing", "/nonexistent/winkvor/menu.dat",
                                                      OpenProblem::NotFound},
                                           StatusCase{"EmptyPath", "", OpenProblem::NotFound},
                                           StatusCase{"Directory", "/", OpenProblem::IsDirectory},
                                           StatusCase{"Device", "{null}", OpenProblem::NotAFile}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Utf8Case {
    const char* name;
    std::string bytes;
    // True when at least one complete sequence of several bytes occurs; plain ASCII is valid UTF-8
    // but holds none, so it expects false.
    bool utf8;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Detection : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Detection, FindsOnlyCompleteSequences) {
    EXPECT_EQ(containsUtf8Sequence(GetParam().bytes), GetParam().utf8);
}

// The false cases each break one rule. "\xE2\x82" lacks its third byte. In the Windows-1252 text
// 0xDF could begin a sequence, but "e" does not continue it. "\xC0\xAF" is a two-byte spelling of
// "/", which has to be written in one byte. "\xED\xA0\x80" would be U+D800, half of a surrogate
// pair, and "\xF4\x90\x80\x80" would be U+110000, one above the last code point.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Detection,
                         ::testing::Values(Utf8Case{"Ascii", "Dir c:", false},
                                           Utf8Case{"TwoByteUmlaut",
                                                    "Gr\xC3\xBC"
                                                    "n",
                                                    true},
                                           Utf8Case{"ThreeByteEuro", "\xE2\x82\xAC", true},
                                           Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true},
                                           Utf8Case{"Windows1252Umlauts",
                                                    "Gr\xFC\xDF"
                                                    "e \xE4",
                                                    false},
                                           Utf8Case{"DosUmlauts", "\x81\x84\x94\xE1", false},
                                           Utf8Case{"CutAtEnd", "ab\xE2\x82", false},
                                           Utf8Case{"OverlongLead", "\xC0\xAF", false},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                                           Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace winkvor
