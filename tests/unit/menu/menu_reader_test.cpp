/*
 * Feeds byte strings to MenuReader and compares the resulting menu with a list of expected labels.
 * One table of cases goes through four checks: read in one piece, in chunks of several sizes, with
 * an observer attached, and from a real file through readMenuFile. A second table compares the
 * events an observer receives, in order. The helpers build long inputs and matching label lists,
 * and expectModel expands such a list to a complete model, so a label stored in the wrong place
 * fails just like a lacking one. The other tests cover byte conversion, paths that do not open and
 * calls after the end.
 */
#include "menu/menu_reader.h"
#include "menu/temp_file.h"
#include "menu/utf16_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace winkvor {
namespace {

using namespace std::string_literals;
using test::utf16File;

// A group name when position is 0, else the button label (unpadded; the check pads it).
struct Label {
    // Counts from 1, as the file's groups do; expectModel subtracts one to get the model's page
    // index.
    int group;
    int position;
    // Given in Windows-1252, the form the model stores, whatever encoding the input has: ü is the
    // single byte 0xFC here even when the input holds C3 BC.
    std::string text;
};

// One row of the main table. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct ReaderCase {
    std::string name;
    std::string input;
    std::vector<Label> labels; // everything not listed is empty
    // GoogleTest prints a parameter through this function. Giving the name alone keeps inputs of
    // up to 100,000 bytes out of the messages.
    friend void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }
};

// Ends each line with CR LF, the last one included. Cases about a last line without a line end
// therefore write their input by hand.
std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "\r\n";
    }
    return out;
}

std::string times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// n distinct-looking characters, so a test sees which 36 were kept.
std::string letters(int n) {
    // The 62 characters are all different, and the longest request is 50, so no character comes
    // twice and a label that kept the wrong 36 cannot look right.
    static const std::string kAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += kAlphabet[static_cast<std::size_t>(i) % kAlphabet.size()];
    }
    return out;
}

// Both ends are included: from 1 to 11 gives eleven lines, enough to reach the line after a
// group's ten buttons.
std::string numbered(const std::string& prefix, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) {
        out += prefix + std::to_string(i) + "\r\n";
    }
    return out;
}

// The expected counterpart of numbered for one group. Positions start at 1 whatever number the
// text starts with: from 12 to 21 puts "L12" at position 1 and "L21" at position 10.
std::vector<Label> buttons(int group, const std::string& prefix, int from, int to) {
    std::vector<Label> out;
    for (int i = from; i <= to; ++i) {
        out.push_back({group, i - from + 1, prefix + std::to_string(i)});
    }
    return out;
}

// Lets a case mix single labels with the runs that buttons returns. Order matters only if a label
// is listed twice, where expectModel keeps the later one.
std::vector<Label> join(std::vector<std::vector<Label>> parts) {
    std::vector<Label> out;
    for (auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Hands the input to a fresh reader in pieces of the given size, the last one possibly shorter.
// The chunk size must not be 0, or the loop would not move on. The observer may be null.
MenuModel readInChunks(const std::string& input, std::size_t chunk, ReaderObserver* observer) {
    MenuModel model;
    MenuReader reader(model, observer);
    const auto* data = reinterpret_cast<const std::uint8_t*>(input.data());
    for (std::size_t at = 0; at < input.size(); at += chunk) {
        // False means the reader takes no more bytes, as after a Ctrl-Z, so the rest of the input
        // is not offered.
        if (!reader.feed(data + at, std::min(chunk, input.size() - at))) {
            break;
        }
    }
    // Needed after an early stop as well as at the end of the input. Until this call the reader
    // cannot know that an unfinished last line, such as B in "#G\r\nA\r\nB", or a UTF-8 sequence
    // cut short will get no more bytes.
    reader.finish();
    return model;
}

// The whole input goes in as one chunk. The lower limit of 1 keeps to the rule that a chunk is not
// 0; an empty input skips the loop and leads straight to finish.
MenuModel readWhole(const std::string& input) {
    return readInChunks(input, std::max<std::size_t>(input.size(), 1), nullptr);
}

// Builds the full model the list stands for, then compares every title and button. Unlisted titles
// stay empty while unlisted buttons are 36 blanks, because a successful read pads buttons but not
// group names.
void expectModel(const MenuModel& model, const std::vector<Label>& labels) {
    MenuModel expected;
    for (int g = 1; g <= kPageCount; ++g) {
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            // The condition does the work: append stores a blank and returns false once the label
            // holds 36, which ends the loop.
            while (expected.buttonLabel(g - 1, k).append(' ')) {
            }
        }
    }
    for (const Label& label : labels) {
        LabelText& target = label.position == 0
                                ? expected.pageTitle(label.group - 1)
                                : expected.buttonLabel(label.group - 1, label.position);
        // Drops the 36 blanks put in above. A full label refuses further bytes, so without this
        // reset the listed text would not be stored.
        target = LabelText{};
        for (char c : label.text) {
            target.append(static_cast<std::uint8_t>(c));
        }
        // Pads buttons only. A group name is compared at its own length, so "Name" has to come out
        // as four characters.
        while (label.position != 0 && target.append(' ')) {
        }
    }
    for (int g = 1; g <= kPageCount; ++g) {
        EXPECT_EQ(model.pageTitle(g - 1).view(), expected.pageTitle(g - 1).view())
            << "name of group " << g;
        for (int k = 1; k <= kPositionsPerPage; ++k) {
            EXPECT_EQ(model.buttonLabel(g - 1, k).view(), expected.buttonLabel(g - 1, k).view())
                << "button " << g << "," << k;
        }
    }
}

// Builds the rows for the four tests on ReaderTable. Many of them turn on how lines are counted: a
// group has ten stored positions and one spare line, and the line after the spare one is position
// 1 of the next group. A leading # opens group 1 if no line came before it, else the group after
// the current one. So ten buttons and then "#C" give group 2, but eleven buttons and then "#C"
// give group 3, since the count had already moved on to group 2.
std::vector<ReaderCase> readerCases() {
    std::vector<Label> twenty_groups;
    std::string twenty_five_groups;
    for (int n = 1; n <= 25; ++n) {
        twenty_five_groups += crlf({"#G" + std::to_string(n), "B" + std::to_string(n)});
        // The input runs to group 25 but labels are expected for the model's pages alone; the
        // groups beyond have to vanish without overwriting an earlier page.
        if (n <= kPageCount) {
            twenty_groups.push_back({n, 0, "G" + std::to_string(n)});
            twenty_groups.push_back({n, 1, "B" + std::to_string(n)});
        }
    }
    // Nineteen short groups, so that the "#G20" added later opens the model's last page. There C1
    // to C10 are stored, C11 is the spare line, "z" falls into group 21 and "#X" opens group 22,
    // neither of which has a page.
    std::string nineteen_groups;
    std::vector<Label> nineteen_labels;
    for (int n = 1; n <= 19; ++n) {
        nineteen_groups += crlf({"#G" + std::to_string(n), "B" + std::to_string(n)});
        nineteen_labels.push_back({n, 0, "G" + std::to_string(n)});
        nineteen_labels.push_back({n, 1, "B" + std::to_string(n)});
    }

    // Without a UTF-16 mark at the start, the first byte from 0x80 up settles the encoding. If a
    // valid UTF-8 sequence starts there, the file is UTF-8 and á ends as 0xE1; if not, bytes are
    // taken singly and 0xE1 becomes 0xDF, the ß. Later bytes do not change the choice. Some
    // literals are split because a hex escape swallows all hex digits after it: "\xBF" followed by
    // A would be read as one number. Literals with a zero byte inside need the s suffix, or the
    // string would end there.
    return {
        {"EmptyFile", "", {}},
        {"DocumentedShape",
         crlf({"#Name Programmgruppe 1", "Name Programm 1", "Name Programm 2",
               "#Name Programmgruppe 2", "Name Programm 11"}),
         {{1, 0, "Name Programmgruppe 1"},
          {1, 1, "Name Programm 1"},
          {1, 2, "Name Programm 2"},
          {2, 0, "Name Programmgruppe 2"},
          {2, 1, "Name Programm 11"}}},
        {"LoneLfEndsLine",
         "Programm Eins\nProgramm Zwei\nProgramm Drei\n",
         {{1, 1, "Programm Eins"}, {1, 2, "Programm Zwei"}, {1, 3, "Programm Drei"}}},
        {"LoneLfFileStartingWithHash",
         "#Titel\nA\nB\n",
         {{1, 0, "Titel"}, {1, 1, "A"}, {1, 2, "B"}}},
        {"CrLfThenLfIsTwoLineEnds", "A\r\n\nB", {{1, 1, "A"}, {1, 3, "B"}}},
        {"LfAfterIgnoredByteAfterCrEndsLine", "A\r\t\nB", {{1, 1, "A"}, {1, 3, "B"}}},
        {"LfOnlyTenButtonsThenGroupLine", "#A\nB1\nB2\nB3\nB4\nB5\nB6\nB7\nB8\nB9\nB10\n#C\nx",
         join({{{1, 0, "A"}}, buttons(1, "B", 1, 10), {{2, 0, "C"}, {2, 1, "x"}}})},
        {"TwoHashesStartTwoGroups", crlf({"##Titel", "A"}), {{2, 0, "Titel"}, {2, 1, "A"}}},
        {"HashAfterTabStillOpensAnotherGroup", "#\t#T\r\n", {{2, 0, "T"}}},
        {"HashOnlyLineOpensUnnamedGroup", crlf({"#", "A"}), {{1, 1, "A"}}},
        {"BlankThenHashIsButton",
         crlf({"Erster", " #Zweiter"}),
         {{1, 1, "Erster"}, {1, 2, " #Zweiter"}}},
        {"HashInsideLineIsCharacter", crlf({"#G", "a#b"}), {{1, 0, "G"}, {1, 1, "a#b"}}},
        {"GroupNameMayHoldHash", crlf({"#a#b"}), {{1, 0, "a#b"}}},
        {"EmptyFirstLineTakesPosition1", crlf({"", "B"}), {{1, 2, "B"}}},
        {"FiftyCharactersKeepFirst36",
         crlf({letters(50), "Next"}),
         {{1, 1, letters(36)}, {1, 2, "Next"}}},
        {"Exactly36CharactersTakeOnePosition",
         crlf({letters(36), "Next"}),
         {{1, 1, letters(36)}, {1, 2, "Next"}}},
        {"ThirtySevenCharacters",
         crlf({letters(37), "Next"}),
         {{1, 1, letters(36)}, {1, 2, "Next"}}},
        {"LongLineThenBlankLineKeepsItsPosition",
         letters(40) + "\r\n\r\nC",
         {{1, 1, letters(36)}, {1, 3, "C"}}},
        {"LongGroupNameKeeps36AfterHash",
         crlf({"#" + letters(40), "A"}),
         {{1, 0, letters(36)}, {1, 1, "A"}}},
        {"GroupNameOf36ThenButton1",
         crlf({"#" + letters(36), "A"}),
         {{1, 0, letters(36)}, {1, 1, "A"}}},
        {"LfInDiscardedRestEndsLine",
         letters(40) + "\n\t#x\r\nB",
         {{1, 1, letters(36)}, {2, 0, "x"}, {2, 1, "B"}}},
        {"ControlBytesInDiscardedRestDoNotEndLine",
         letters(40) + "\t\x01#x\r\nB",
         {{1, 1, letters(36)}, {1, 2, "B"}}},
        {"CtrlZInDiscardedRestEndsFile", letters(40) + "\x1a\r\nB", {{1, 1, letters(36)}}},
        {"TenButtonsThenGroupLine", "#A\r\n" + numbered("B", 1, 10) + crlf({"#C", "x"}),
         join({{{1, 0, "A"}}, buttons(1, "B", 1, 10), {{2, 0, "C"}, {2, 1, "x"}}})},
        {"ElevenButtonsThenGroupLineSkipsAGroup",
         "#A\r\n" + numbered("B", 1, 11) + crlf({"#C", "x"}),
         join({{{1, 0, "A"}}, buttons(1, "B", 1, 10), {{3, 0, "C"}, {3, 1, "x"}}})},
        {"ButtonAfterSpareLineIsNextGroupPosition1", "#A\r\n" + numbered("B", 1, 11) + crlf({"y"}),
         join({{{1, 0, "A"}}, buttons(1, "B", 1, 10), {{2, 1, "y"}}})},
        {"LongSpareLineIsNotStored", "#A\r\n" + numbered("B", 1, 10) + crlf({letters(50), "y"}),
         join({{{1, 0, "A"}}, buttons(1, "B", 1, 10), {{2, 1, "y"}}})},
        {"NoGroupLines", numbered("L", 1, 25),
         join({buttons(1, "L", 1, 10), buttons(2, "L", 12, 21), buttons(3, "L", 23, 25)})},
        {"ButtonLinesBeforeFirstGroupLine",
         crlf({"A", "#G", "B"}),
         {{1, 1, "A"}, {2, 0, "G"}, {2, 1, "B"}}},
        {"BlankLineBeforeFirstGroupLine", crlf({"", "#G", "A"}), {{2, 0, "G"}, {2, 1, "A"}}},
        {"TabBeforeHashStillGroupLine", "\t#Name\r\nA\r\n", {{1, 0, "Name"}, {1, 1, "A"}}},
        {"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF#Titel\r\n", {{1, 0, "Titel"}}},
        {"ByteOrderMarkThenButton",
         "\xEF\xBB\xBF"
         "A\nB",
         {{1, 1, "A"}, {1, 2, "B"}}},
        {"LastLineWithoutLineEnd", "#G\r\nA\r\nB", {{1, 0, "G"}, {1, 1, "A"}, {1, 2, "B"}}},
        {"LoneCrEndsLine", "A\rB\r", {{1, 1, "A"}, {1, 2, "B"}}},
        {"LfThenCrAreTwoLineEnds", "A\n\rB", {{1, 1, "A"}, {1, 3, "B"}}},
        {"TabsAndControlBytesAreRemoved",
         "a\tb\x01"
         "c\x1f"
         "d\0e\r\n"s,
         {{1, 1, "abcde"}}},
        {"CtrlZEndsReading",
         "A\r\n\x1a"
         "B\r\n",
         {{1, 1, "A"}}},
        {"CtrlZInsideLine",
         "AB\x1a"
         "CD",
         {{1, 1, "AB"}}},
        {"CtrlZFirst", "\x1a#Lost\r\n", {}},
        {"E1AlwaysBecomesSharpS",
         "Stra\xE1"
         "e\r\n",
         {{1, 1,
           "Stra\xDF"
           "e"}}},
        {"SevenDosLettersConverted",
         "\x84\x8E\x94\x99\x81\x9A\xE1\r\n",
         {{1, 1, "\xE4\xC4\xF6\xD6\xFC\xDC\xDF"}}},
        {"GroupNameConvertedNotPadded",
         "#Gr\x81"
         "n\r\n",
         {{1, 0,
           "Gr\xFC"
           "n"}}},
        {"DelAndHighBytesStored", "\x7F\xFF\xA0\x80\r\n", {{1, 1, "\x7F\xFF\xA0\x80"}}},
        {"Utf8Umlauts",
         "#Men\xC3\xBC\nGr\xC3\xBC\xC3\x9F"
         "e\n",
         {{1, 0, "Men\xFC"},
          {1, 1,
           "Gr\xFC\xDF"
           "e"}}},
        {"Utf8Windows1252SpecialsNotConvertedAgain",
         "\xE2\x82\xAC \xE2\x80\x9E\xC3\xA1\xC2\x94",
         {{1, 1, "\x80 \x84\xE1\x3F"}}},
        {"Utf8CharactersWindows1252LacksBecomeQuestionMarks",
         "\xE2\x86\x92 Pfeil \xF0\x9F\x98\x80 \xC2\x81\xC3\xA4\xEF\xBB\xBF",
         {{1, 1, "? Pfeil ? ?\xE4?"}}},
        {"Utf8MalformedBytesEachBecomeQuestionMark",
         "\xC3\xA4 \xFC\xC3 x\xE2\x82y\xED\xA0\x80z\xC0\xAF",
         {{1, 1, "\xE4 ?? x??y???z??"}}},
        {"Utf8CutAtEndOfFile", "\xC3\xA4\xF0\x9F\x98", {{1, 1, "\xE4???"}}},
        {"Utf8CtrlZInsideSequence",
         "\xC3\xA4\xE2\x82\x1a"
         "x",
         {{1, 1, "\xE4??"}}},
        {"Utf8CountsCharactersNotBytes",
         times("\xC3\xA4", 37) + "\r\nB",
         {{1, 1, times("\xE4", 36)}, {1, 2, "B"}}},
        {"Utf8QuestionMarksCountTowards36",
         letters(35) + "\xF0\x9F\x98\x80\xC3\xA4\nB",
         {{1, 1, letters(35) + "?"}, {1, 2, "B"}}},
        {"FirstHighByteInDiscardedRestDecidesUtf8",
         letters(36) + "\xC3\xA4\r\n\xC3\xA1",
         {{1, 1, letters(36)}, {1, 2, "\xE1"}}},
        {"FirstHighByteDecidesDos", "Gr\x81n\r\n\xC3\xA4", {{1, 1, "Gr\xFCn"}, {1, 2, "\xC3\xA4"}}},
        {"Windows1252TextIsReadByteByByte",
         "Gr\xFC\xDF"
         "e \xE4 x\xC3",
         {{1, 1,
           "Gr\xFC\xDF"
           "e \xE4 x\xC3"}}},
        {"SequenceBrokenByLineEndIsDos", "\xC3\r\n\xC3\xA4", {{1, 1, "\xC3"}, {1, 2, "\xC3\xA4"}}},
        {"CutSequenceAtEndOfFileIsDos", "A\xE2\x82", {{1, 1, "A\xE2\x82"}}},
        {"OverlongSequenceIsDos", "\xC0\xAF\xE1", {{1, 1, "\xC0\xAF\xDF"}}},
        {"SurrogateIsDos", "\xED\xA0\x80", {{1, 1, "\xED\xA0\x80"}}},
        {"BrokenByteOrderMarkIsDos", "\xEF\xBB#\r\n", {{1, 1, "\xEF\xBB#"}}},
        {"Utf16LittleEndian",
         utf16File(u"#Men\u00FC\r\nGr\u00FC\u00DFe\r\n\u20AC \u201E\u00E1\r\n"),
         {{1, 0, "Men\xFC"},
          {1, 1,
           "Gr\xFC\xDF"
           "e"},
          {1, 2, "\x80 \x84\xE1"}}},
        {"Utf16BigEndian",
         utf16File(u"#Men\u00FC\r\nGr\u00FC\u00DFe\r\n", false),
         {{1, 0, "Men\xFC"},
          {1, 1,
           "Gr\xFC\xDF"
           "e"}}},
        {"Utf16LineEnds",
         utf16File(u"A\r\nB\nC\rD\n\rE"),
         {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "C"}, {1, 4, "D"}, {1, 6, "E"}}},
        {"Utf16SurrogatePairIsOneCharacter", utf16File(u"x\U0001F600y\u00E4"), {{1, 1, "x?y\xE4"}}},
        {"Utf16UnpairedSurrogatesBecomeQuestionMarks",
         utf16File(u"a"s + char16_t{0xD800} + u"b" + char16_t{0xDC00} + u"c" + char16_t{0xDBFF}),
         {{1, 1, "a?b?c?"}}},
        {"Utf16HighSurrogateBeforeLineEnd",
         utf16File(u"a"s + char16_t{0xD83D} + u"\r\nb"),
         {{1, 1, "a?"}, {1, 2, "b"}}},
        {"Utf16OddLastByteBecomesQuestionMark", utf16File(u"AB") + "C", {{1, 1, "AB?"}}},
        {"Utf16BytesOfAUnitNeverActAlone",
         utf16File(u"\u201A\u0D0A\u2300x\r\n\u2300y"),
         {{1, 1, "\x82??x"}, {1, 2, "?y"}}},
        {"Utf16CtrlZEndsFile", utf16File(u"A\r\n\u001AB\r\n"), {{1, 1, "A"}}},
        {"Utf16CountsCharacters",
         utf16File(std::u16string(37, u'\u00E4') + u"\r\nB"),
         {{1, 1, times("\xE4", 36)}, {1, 2, "B"}}},
        {"Utf16ControlCharactersIgnored", utf16File(u"\tA\u0000B\u0001\r\n"s), {{1, 1, "AB"}}},
        {"Utf16SecondByteOrderMarkIsACharacter", utf16File(u"\uFEFFA"), {{1, 1, "?A"}}},
        {"Utf16OnlyByteOrderMark", utf16File(u""), {}},
        {"Utf16ByteOrderMarkOnlyAtTheStart", "A\xFF\xFE", {{1, 1, "A\xFF\xFE"}}},
        {"LoneFirstByteFF", "\xFF", {{1, 1, "\xFF"}}},
        {"FFThenOtherByteIsDos",
         "\xFF"
         "A\xFE",
         {{1, 1,
           "\xFF"
           "A\xFE"}}},
        {"Utf16WithoutByteOrderMarkIsReadByteByByte",
         "#\0G\0\r\0\n\0B\0"s,
         {{1, 0, "G"}, {1, 2, "B"}}},
        {"TwentyFiveGroupsKeepTwenty", twenty_five_groups, twenty_groups},
        {"SpareLineOfGroup20LeadsBeyondModel",
         nineteen_groups + "#G20\r\n" + numbered("C", 1, 11) + crlf({"z", "#X", "w"}),
         join({nineteen_labels, {{20, 0, "G20"}}, buttons(20, "C", 1, 10)})},
        {"ManyBlankLines", times("\r\n", 10000), {}},
        {"LongLineAcrossReadBuffer",
         letters(36) + std::string(100000, 'x') + "\r\nB",
         {{1, 1, letters(36)}, {1, 2, "B"}}},
        {"ControlBytesAcrossReadBuffer", std::string(70000, '\t') + "Tab\r\n", {{1, 1, "Tab"}}},
        {"ManyLfLinesLeadBeyondTheModel",
         "#G\r\n" + std::string(70000, '\n') +
             "A\x1a"
             "B",
         {{1, 0, "G"}}},
        {"CtrlZAfterReadBuffer",
         "#G\r\n" + std::string(70000, '\x01') +
             "A\x1a"
             "B",
         {{1, 0, "G"}, {1, 1, "A"}}},
    };
}

// Carries one ReaderCase into each test below, so a new row in readerCases is run by all four.
class ReaderTable : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, BuildsTheModel) {
    expectModel(readWhole(GetParam().input), GetParam().labels);
}

// Small chunks cut CR LF pairs, UTF-8 sequences and UTF-16 units at different places, so whatever
// the reader must remember between two calls of feed is put to use. Size 1 cuts at every byte, and
// 4096 splits the long inputs.
TEST_P(ReaderTable, ChunkSizeDoesNotChangeTheModel) {
    const MenuModel whole = readWhole(GetParam().input);
    for (std::size_t chunk : {1u, 2u, 3u, 7u, 4096u}) {
        EXPECT_TRUE(readInChunks(GetParam().input, chunk, nullptr) == whole) << "chunk " << chunk;
    }
}

// The observer here is a plain ReaderObserver, so any difference from the run with a null pointer
// would come from the reader's own handling of an attached observer.
TEST_P(ReaderTable, ObserverDoesNotChangeTheModel) {
    const MenuModel whole = readWhole(GetParam().input);
    ReaderObserver quiet;
    // The last size, 1,048,576, is more than the longest input, so that run is a single call of
    // feed.
    for (std::size_t chunk : {1u, 5u, 1u << 20}) {
        EXPECT_TRUE(readInChunks(GetParam().input, chunk, &quiet) == whole) << "chunk " << chunk;
    }
}

// Runs the same rows through readMenuFile, which has to open the file and pass on its bytes
// unchanged, line ends and zero bytes included.
TEST_P(ReaderTable, FileGivesTheSameModel) {
    test::TempFile file(GetParam().input);
    MenuModel model;
    const MenuFileRead read = readMenuFile(file.path(), model);
    EXPECT_TRUE(read.ok());
    // The size is that of the whole file, not of the part read: in CtrlZFirst reading ends at the
    // first byte, yet 8 is expected.
    EXPECT_EQ(read.size, GetParam().input.size());
    expectModel(model, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderTable, ::testing::ValuesIn(readerCases()),
                         [](const auto& row) { return row.param.name; });

// Every byte a label can hold stays as it is, except the seven DOS letters.
TEST(FinishingPass, ConvertsOnlyTheSevenLetters) {
    // The byte as the file has it, then the Windows-1252 byte that should be stored.
    const std::vector<std::pair<int, int>> converted = {{0x84, 0xE4}, {0x8E, 0xC4}, {0x94, 0xF6},
                                                        {0x99, 0xD6}, {0x81, 0xFC}, {0x9A, 0xDC},
                                                        {0xE1, 0xDF}};
    // Starts at 32 because the bytes below are not stored as text: CR and LF end a line, 0x1A ends
    // the file and the others are dropped.
    for (int b = 32; b <= 255; ++b) {
        int expected = b;
        for (const auto& [from, to] : converted) {
            if (b == from) {
                expected = to;
            }
        }
        // The leading "x" keeps '#' (0x23) from opening a group and puts the byte under test at
        // index 1. As the next byte is CR, a byte such as 0xC3 cannot form a UTF-8 sequence, so
        // every high byte is read singly.
        const MenuModel model = readWhole("x" + std::string(1, static_cast<char>(b)) + "\r\n");
        EXPECT_EQ(model.buttonLabel(0, 1).at(1), expected) << "byte " << b;
    }
}

// A file that does not open gives its reason and leaves the model empty, not even padded:
// what the window shows in error mode.
TEST(ReadMenuFile, FailedOpeningGivesTheReasonAndLeavesTheModelEmpty) {
    const std::string missing =
        (std::filesystem::temp_directory_path() / "winkvor-a-missing").string();
    const std::string directory = std::filesystem::temp_directory_path().string();
    // The third path has a zero byte inside, and the s suffix keeps all three characters. It must
    // count as not found, rather than be cut down to "x" and opened under that name.
    const std::vector<std::pair<std::string, OpenProblem>> cases = {
        {missing, OpenProblem::NotFound},
        {std::string(), OpenProblem::NotFound},
        {"x\0y"s, OpenProblem::NotFound},
        {directory, OpenProblem::IsDirectory}};
    for (const auto& [path, problem] : cases) {
        MenuModel model;
        const MenuFileRead read = readMenuFile(path, model);
        EXPECT_EQ(read.problem, problem) << path;
        EXPECT_FALSE(read.ok()) << path;
        // Reading an empty file successfully would leave buttons of 36 blanks, so this comparison
        // tells a failed opening from an empty menu.
        EXPECT_TRUE(model == MenuModel{}) << path;
    }
}

// Follows the return value of feed over the life of one reader: true while more input is welcome,
// false from the Ctrl-Z on and still false after finish.
TEST(MenuReaderFeed, StopsAtCtrlZAndAfterFinish) {
    MenuModel model;
    MenuReader reader(model);
    const std::string first = "A\r\n";
    const std::string second = "B\x1a"
                               "C\r\n";
    const auto* a = reinterpret_cast<const std::uint8_t*>(first.data());
    const auto* b = reinterpret_cast<const std::uint8_t*>(second.data());
    EXPECT_TRUE(reader.feed(a, first.size()));
    // An empty chunk is not the end of the input, so it has to return true and leave the count of
    // lines alone.
    EXPECT_TRUE(reader.feed(a, 0));
    // The chunk holds bytes on both sides of the Ctrl-Z: "B" must still be stored at position 2,
    // while "C" must not.
    EXPECT_FALSE(reader.feed(b, second.size()));
    EXPECT_FALSE(reader.feed(a, first.size()));
    // The second call must change nothing. If it closed a line again or moved the position, the
    // model compared below would show it.
    reader.finish();
    reader.finish();
    EXPECT_FALSE(reader.feed(a, first.size()));
    expectModel(model, {{1, 1, "A"}, {1, 2, "B"}});
}

// Writes every event as a short line, to compare with what the reader should tell.
class RecordingObserver : public ReaderObserver {
public:
    // Kept in the order of the calls, since the tests compare the order too. Nothing empties it,
    // so each run needs an observer of its own.
    std::vector<std::string> events;

    void controlByte(std::uint64_t line, std::uint8_t byte, bool after_cr,
                     bool in_discarded_rest) override {
        events.push_back("ctl l" + std::to_string(line) + " " + std::to_string(byte) +
                         (after_cr ? " after-cr" : "") + (in_discarded_rest ? " rest" : ""));
    }
    void groupOpened(std::uint64_t line, std::uint64_t group) override {
        events.push_back("grp l" + std::to_string(line) + " g" + std::to_string(group));
    }
    // Comes after the other events of the line's own text, so "##\r" gives two "grp" entries and
    // then one end with group 2. The position of a group line is shown as 1, which the next line
    // then takes.
    void lineEnded(const LineInfo& i) override {
        // Indexed by the numeric value of the line's end, so the order has to match that of the
        // enumerators. A value added or moved there would give wrong names or read past the array.
        static const char* kEnds[] = {"CR", "CtrlZ", "EOF", "LF"};
        // The count after "c" stops at 36 and the rest goes to "lost": 38 letters and a tab give
        // c36 lost2, as the tab counts in neither. Characters are counted, not bytes.
        events.push_back("end l" + std::to_string(i.line) + " g" + std::to_string(i.group) + " k" +
                         std::to_string(i.position) + (i.group_line ? " name" : "") + " c" +
                         std::to_string(i.characters) + " lost" +
                         std::to_string(i.discarded_characters) + " " +
                         kEnds[static_cast<int>(i.end)]);
    }
    // The offset is that of the byte that settled the encoding, so "A\r\nB\x81" gives 4, while a
    // byte order mark gives 0. A file of plain ASCII has no such event.
    void encodingDecided(std::uint64_t line, std::uint64_t offset, TextEncoding encoding,
                         bool byte_order_mark) override {
        events.push_back("enc l" + std::to_string(line) + " @" + std::to_string(offset) +
                         (encoding == TextEncoding::Utf8      ? " utf8"
                          : encoding == TextEncoding::Utf16Le ? " utf16le"
                          : encoding == TextEncoding::Utf16Be ? " utf16be"
                                                              : " dos") +
                         (byte_order_mark ? " bom" : ""));
    }
    // The value is a code point if the character was well formed but has no Windows-1252
    // equivalent, and the raw byte or UTF-16 unit if it was malformed: "U+1F600" against "byte FC"
    // or "byte D800". Replacements in the discarded rest of a line are not told.
    void characterReplaced(std::uint64_t line, std::uint32_t value, bool malformed) override {
        char hex[16];
        // A 32-bit value takes at most eight hex digits and the closing zero, so 16 characters are
        // enough.
        std::snprintf(hex, sizeof hex, "%X", value);
        events.push_back("rep l" + std::to_string(line) + (malformed ? " byte " : " U+") + hex);
    }
    // The last event of every run, even for empty input, which gives "eof l1 @0". The offset
    // counts bytes from the start of the file, byte order mark included, and for a one-byte Ctrl-Z
    // is the place of that byte: 2 in "A\r\x1a". The line number is already one further if the
    // last line was ended.
    void fileEnded(std::uint64_t line, std::uint64_t offset, bool by_ctrl_z) override {
        events.push_back("eof l" + std::to_string(line) + " @" + std::to_string(offset) +
                         (by_ctrl_z ? " CtrlZ" : ""));
    }
};

// One row of the event table. The expected strings must match RecordingObserver's wording to the
// letter, so a change of format there means changing the rows too.
struct EventCase {
    std::string name;
    std::string input;
    std::vector<std::string> events;
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class ObserverEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ObserverEvents, TellLinesAsTheReaderCountsThem) {
    // Size 1 makes the reader keep its line number and offset across calls, and 1000 takes each of
    // these inputs in one call. Both must tell the same events.
    for (std::size_t chunk : {1u, 1000u}) {
        RecordingObserver observer;
        readInChunks(GetParam().input, chunk, &observer);
        EXPECT_EQ(observer.events, GetParam().events) << "chunk " << chunk;
    }
}

// In Utf16ReplacementsAndCtrlZOffset the mark takes bytes 0 and 1, A 2 and 3, the surrogate pair 4
// to 7, the unpaired unit 8 and 9, CR and LF 10 to 13. The Ctrl-Z unit fills 14 and 15, and 15 is
// told because the unit is known only with its second byte. TrailingControlByteIsNoLine and
// CtrlZOffset show that a last line without text gets no "end" entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObserverEvents,
    ::testing::Values(
        EventCase{"CrLfFile",
                  "#T\r\nAb\r\n",
                  {"grp l1 g1", "end l1 g1 k1 name c1 lost0 CR", "ctl l2 10 after-cr",
                   "end l2 g1 k1 c2 lost0 CR", "ctl l3 10 after-cr", "eof l3 @8"}},
        EventCase{"LfOnlyFileCountsLines",
                  "A\nB",
                  {"end l1 g1 k1 c1 lost0 LF", "end l2 g1 k2 c1 lost0 EOF", "eof l2 @3"}},
        EventCase{
            "Utf8FileWithByteOrderMark",
            "\xEF\xBB\xBF"
            "A\xF0\x9F\x98\x80\n",
            {"enc l1 @0 utf8 bom", "rep l1 U+1F600", "end l1 g1 k1 c2 lost0 LF", "eof l2 @9"}},
        EventCase{"DosFileDecidedAtFirstHighByte",
                  "A\r\nB\x81",
                  {"end l1 g1 k1 c1 lost0 CR", "ctl l2 10 after-cr", "enc l2 @4 dos",
                   "end l2 g1 k2 c2 lost0 EOF", "eof l2 @5"}},
        EventCase{"MalformedBytesInUtf8File",
                  "\xC3\xA4\xFC\xE2\x82",
                  {"enc l1 @0 utf8", "rep l1 byte FC", "rep l1 byte E2", "rep l1 byte 82",
                   "end l1 g1 k1 c4 lost0 EOF", "eof l1 @5"}},
        EventCase{"DiscardedRestCountsCharactersAndNamesNone",
                  letters(36) + "\xC3\xA4\xF0\x9F\x98\x80\xFFx\r",
                  {"enc l1 @36 utf8", "end l1 g1 k1 c36 lost4 CR", "eof l2 @45"}},
        EventCase{"LongLineTellsDiscardedCharacters",
                  letters(38) + "\t\r",
                  {"ctl l1 9 rest", "end l1 g1 k1 c36 lost2 CR", "eof l2 @40"}},
        EventCase{"Exactly36LosesNothing",
                  letters(36) + "\r",
                  {"end l1 g1 k1 c36 lost0 CR", "eof l2 @37"}},
        EventCase{"CtrlZOffset",
                  "A\r\x1a"
                  "B",
                  {"end l1 g1 k1 c1 lost0 CR", "eof l2 @2 CtrlZ"}},
        EventCase{
            "CtrlZEndsLineWithText", "AB\x1a", {"end l1 g1 k1 c2 lost0 CtrlZ", "eof l1 @2 CtrlZ"}},
        EventCase{"TrailingControlByteIsNoLine",
                  "A\r\t",
                  {"end l1 g1 k1 c1 lost0 CR", "ctl l2 9 after-cr", "eof l2 @3"}},
        EventCase{"RepeatedHash",
                  "##\r",
                  {"grp l1 g1", "grp l1 g2", "end l1 g2 k1 name c0 lost0 CR", "eof l2 @3"}},
        EventCase{"SpareLineAndNextGroup",
                  times("\r", 11) + "x",
                  {"end l1 g1 k1 c0 lost0 CR", "end l2 g1 k2 c0 lost0 CR",
                   "end l3 g1 k3 c0 lost0 CR", "end l4 g1 k4 c0 lost0 CR",
                   "end l5 g1 k5 c0 lost0 CR", "end l6 g1 k6 c0 lost0 CR",
                   "end l7 g1 k7 c0 lost0 CR", "end l8 g1 k8 c0 lost0 CR",
                   "end l9 g1 k9 c0 lost0 CR", "end l10 g1 k10 c0 lost0 CR",
                   "end l11 g1 k11 c0 lost0 CR", "end l12 g2 k1 c1 lost0 EOF", "eof l12 @12"}},
        EventCase{"Utf16ReplacementsAndCtrlZOffset",
                  utf16File(u"A\U0001F600"s + char16_t{0xD800} + u"\r\n\u001A") + "rest",
                  {"enc l1 @0 utf16le bom", "rep l1 U+1F600", "rep l1 byte D800",
                   "end l1 g1 k1 c3 lost0 CR", "ctl l2 10 after-cr", "eof l2 @15 CtrlZ"}},
        EventCase{
            "Utf16BigEndianOddSize",
            utf16File(u"A", false) + "B",
            {"enc l1 @0 utf16be bom", "rep l1 byte 42", "end l1 g1 k1 c2 lost0 EOF", "eof l1 @5"}},
        EventCase{"EmptyFile", "", {"eof l1 @0"}}),
    [](const auto& row) { return row.param.name; });

} // namespace
} // namespace winkvor
