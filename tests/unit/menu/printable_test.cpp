/*
 * Runs file names through printableFileName in both replacement modes and compares the whole
 * result. One row holds an input and two expected strings, and the single test body checks both.
 * Rows with characters to be replaced stand beside rows whose close neighbours must come through
 * byte for byte, so a range that is too wide fails as surely as one too narrow.
 */
#include "menu/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

struct NameCase {
    const char* name;
    std::string file_name;
    // One question mark stands for a whole replaced character: the three bytes E2 80 AE give one,
    // but the cut sequence E2 80 gives two.
    std::string question_marks; // the stderr line of WinKvor
    std::string hex;            // kvorcheck
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping
    // the row's raw bytes.
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class PrintableFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PrintableFileName, SendsNothingToTheTerminalThatActsOnIt) {
    EXPECT_EQ(printableFileName(GetParam().file_name, Unprintable::QuestionMark),
              GetParam().question_marks);
    EXPECT_EQ(printableFileName(GetParam().file_name, Unprintable::HexEscape), GetParam().hex);
}

// Some literals are split because a hex escape swallows all hex digits after it: "\x9B2J" would be
// read as the escape 9B2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableFileName,
    ::testing::Values(
        NameCase{"Plain", "/home/a/menü 1.dat", "/home/a/menü 1.dat", "/home/a/menü 1.dat"},
        NameCase{"Escape", "a\x1B[2Jb", "a?[2Jb", "a\\x1B[2Jb"},
        NameCase{"TabAndNewline", "a\tb\n", "a?b?", "a\\x09b\\x0A"},
        NameCase{"Delete", "a\x7F", "a?", "a\\x7F"},
        NameCase{"C1ControlInUtf8",
                 "a\xC2\x9B"
                 "2J",
                 "a?2J", "a\\xC2\\x9B2J"},
        NameCase{"FirstAndLastC1", "\xC2\x80\xC2\x9F", "??", "\\xC2\\x80\\xC2\\x9F"},
        NameCase{"LoneHighByte",
                 "a\x9B"
                 "2J\xFC",
                 "a?2J?", "a\\x9B2J\\xFC"},
        NameCase{"RightToLeftOverride", "x\xE2\x80\xAEtxt.exe", "x?txt.exe",
                 "x\\xE2\\x80\\xAEtxt.exe"},
        NameCase{"DirectionMarksAndIsolates",
                 "\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", "?????",
                 "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xE2\\x80\\xAA\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
        NameCase{"NeighboursOfTheMarksStay", "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
                 "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
                 "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        NameCase{"NoBreakSpaceStays",
                 "a\xC2\xA0"
                 "b",
                 "a\xC2\xA0"
                 "b",
                 "a\xC2\xA0"
                 "b"},
        NameCase{"CutSequenceAtEnd", "a\xE2\x80", "a??", "a\\xE2\\x80"},
        NameCase{"FourByteCharacterStays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80",
                 "\xF0\x9F\x98\x80"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace winkvor
