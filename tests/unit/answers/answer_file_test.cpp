// Taking lines from an answer file: in order, each once, also by calls at the same moment; the
// position beside the file; what an answer file may look like; every way it can fail.

#include "answers/answer_file.h"
#include "start_exit/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace winkvor::answers {
namespace {

using test::TempDir;
using Outcome = TakenLine::Outcome;

TEST(AnswerFile, NextLineSkipsBlanksAndCommentsAndCountsEveryLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::uint64_t after;
        NextLine next;
    };
    const std::vector<Case> cases = {
        {"first", "1\n2\n", 0, {true, 1, "1"}},
        {"second", "1\n2\n", 1, {true, 2, "2"}},
        {"none_left", "1\n2\n", 2, {false, 3, ""}},
        {"last_line_without_end", "1\n2", 1, {true, 2, "2"}},
        {"empty_file", "", 0, {false, 1, ""}},
        {"comments_and_blanks", "# answers\n\n  \n\t# more\nesc\n", 0, {true, 5, "esc"}},
        {"only_comments", "#a\n#b\n", 0, {false, 3, ""}},
        {"crlf", "1\r\n\r\n2\r\n", 1, {true, 3, "2"}},
        {"lone_cr", "1\r2\r3", 1, {true, 2, "2"}},
        {"past_the_end", "1\n", 7, {false, 2, ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextAnswerLine(c.text, c.after), c.next) << c.name;
    }
}

// Bytes go in as they lie in the file, and UTF-8 without a byte order mark comes out. Line ends
// stay as they are, \r\n included, since nextAnswerLine is the one to count them. A lone surrogate
// becomes the replacement character and the text after it is kept; a last odd byte is dropped.
TEST(AnswerFile, TextInEveryEncodingAWindowsEditorWrites) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The UTF-16 rows pass their length because they hold zero bytes, at which a std::string built
    // from the bare literal would stop: two bytes of mark and eight of text make the 10. Literals
    // are split after a hex escape because "\xBF1" would read the 1 as another hex digit.
    const std::vector<Case> cases = {
        {"utf8", "keys: \xC3\xA4\n", "keys: \xC3\xA4\n"},
        {"utf8_bom",
         "\xEF\xBB\xBF"
         "1\n",
         "1\n"},
        {"utf16le_bom",
         std::string("\xFF\xFE"
                     "1\0\r\0\n\0\xE4\0",
                     10),
         "1\r\n\xC3\xA4"},
        {"utf16be_bom", std::string("\xFE\xFF\0e\0s\0c", 8), "esc"},
        {"utf16_pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"utf16_half_pair",
         std::string("\xFF\xFE\x3D\xD8"
                     "a\0",
                     6),
         "\xEF\xBF\xBD"
         "a"},
        {"utf16_odd_byte_dropped",
         std::string("\xFF\xFE"
                     "1\0"
                     "2",
                     5),
         "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerText(c.bytes), c.text) << c.name;
    }
}

TEST(AnswerFile, PositionTextReadsBackAndNothingElseDoes) {
    // The modification time is negative here to show that the sign survives writing and reading,
    // while the last text below shows that a line number may not have one.
    const Position position{3, {42, -1234567890123}};
    EXPECT_EQ(positionText(position), "line 3\nsize 42\nmodified -1234567890123\n");
    EXPECT_EQ(parsePosition(positionText(position)), position);
    // Only the exact form is accepted. The third text lacks just its final line end, as a file cut
    // short would, and the sixth has one blank too many after "line".
    for (const char* text : {"", "line 3\n", "line 3\nsize 42\nmodified 1",
                             "line x\nsize 1\nmodified 1\n", "line 3\nsize 42\nmodified 1\nmore",
                             "line  3\nsize 42\nmodified 1\n", "line -3\nsize 42\nmodified 1\n"}) {
        EXPECT_EQ(parsePosition(text), std::nullopt) << text;
    }
}

class AnswerFileTaking : public testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
    // without its folder.
    void SetUp() override { ASSERT_TRUE(dir_.ok()); }
    // The name is fixed, so a second write in one test replaces the answer file under the same
    // path, and its position file is answers.txt.taken.
    std::string write(const std::string& text) { return dir_.write("answers.txt", text); }
    TempDir dir_;
};

TEST_F(AnswerFileTaking, EachLineOnceInOrderThenNoneLeft) {
    const std::string path = write("# test\n1\n\nkeys: Alt+B\nesc\n");
    const std::vector<std::pair<std::uint64_t, std::string>> expected = {
        {2, "1"}, {4, "keys: Alt+B"}, {5, "esc"}};
    for (const auto& [line, text] : expected) {
        const TakenLine taken = takeNextLine(path);
        EXPECT_EQ(taken.outcome, Outcome::Taken) << taken.problem;
        EXPECT_EQ(taken.line, line);
        EXPECT_EQ(taken.text, text);
    }
    for (int again = 0; again < 2; ++again) {
        const TakenLine none = takeNextLine(path);
        EXPECT_EQ(none.outcome, Outcome::NoneLeft);
        EXPECT_EQ(none.line, 6u);
    }
    // The position keeps the last line taken, 5, and not the 6 that the calls with nothing left
    // reported.
    const std::vector<std::uint8_t> kept = test::readBytes(positionPath(path));
    EXPECT_EQ(parsePosition(std::string(kept.begin(), kept.end())).value_or(Position{}).line, 5u);
}

// A test that writes its answers anew starts from the first one again; an untouched file
// goes on where it stood.
TEST_F(AnswerFileTaking, AFileWrittenAnewStartsAtItsFirstLine) {
    // The two texts differ in size as well as in content, 4 bytes and then 6, so the change does
    // not show in the modification time alone, which may be the same after two quick writes.
    const std::string path = write("1\n2\n");
    EXPECT_EQ(takeNextLine(path).line, 1u);
    write("7\n8\n9\n");
    const TakenLine taken = takeNextLine(path);
    EXPECT_EQ(taken.line, 1u);
    EXPECT_EQ(taken.text, "7");
    EXPECT_EQ(takeNextLine(path).text, "8");
}

TEST_F(AnswerFileTaking, ProblemsNameTheCauseAndTakeNothing) {
    const std::string good = write("1\n");
    struct Case {
        const char* name;
        std::string path;
        std::string problem;
    };
    std::filesystem::create_directory(test::fsPath(dir_.path("folder")));
    const std::vector<Case> cases = {
        {"missing", dir_.path("missing.txt"), "die Datei existiert nicht"},
        {"directory", dir_.path("folder"), "das ist ein Verzeichnis"},
        {"device", test::specialFiles().null_device, "das ist keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        const TakenLine taken = takeNextLine(c.path);
        EXPECT_EQ(taken.outcome, Outcome::Failed) << c.name;
        EXPECT_EQ(taken.problem, c.problem) << c.name;
    }
    // A position file that WinKvor did not write is not guessed at.
    dir_.write("answers.txt.taken", "line three\n");
    // The answer file itself is good and its only line still untaken, so the failure can come from
    // nothing but the position file.
    const TakenLine taken = takeNextLine(good);
    EXPECT_EQ(taken.outcome, Outcome::Failed);
    // Only part of the message is compared, because the path of the temporary folder stands in
    // front of the file name.
    EXPECT_NE(taken.problem.find("answers.txt.taken\" hält keine Position"), std::string::npos)
        << taken.problem;
}

// Calls that start at the same moment: every line goes to exactly one of them.
TEST_F(AnswerFileTaking, CallsAtTheSameMomentTakeEachLineExactlyOnce) {
    constexpr int kLines = 120;
    std::string text;
    for (int i = 1; i <= kLines; ++i) {
        text += std::to_string(i) + "\n";
    }
    // Line i holds the text i, so each caller can check on its own that number and text belong
    // together.
    const std::string path = write(text);
    constexpr int kCallers = 4;
    // Sized before the first thread starts and never resized after, so the references the threads
    // hold stay valid. Each thread appends only to its own list, which is why no lock is needed.
    std::vector<std::vector<std::uint64_t>> taken(kCallers);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        // The element is bound when the lambda is made. Capturing c by reference instead would let
        // a thread read it while the loop counts on.
        callers.emplace_back([&path, &mine = taken[static_cast<std::size_t>(c)]] {
            for (;;) {
                const TakenLine line = takeNextLine(path);
                // A failed call ends the caller too; the lines it leaves untaken would then show
                // as a gap in the comparison at the end.
                if (line.outcome != Outcome::Taken) {
                    break;
                }
                EXPECT_EQ(line.text, std::to_string(line.line));
                mine.push_back(line.line);
            }
        });
    }
    // The lists may be read only after the joins, when no thread appends any more.
    for (std::thread& caller : callers) {
        caller.join();
    }
    std::vector<std::uint64_t> all;
    for (const auto& mine : taken) {
        EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end())); // in order for each caller
        all.insert(all.end(), mine.begin(), mine.end());
    }
    // Which caller got which line is left to chance, so only the sorted union is compared with 1
    // to 120. A line taken twice and a line lost both make it differ.
    std::sort(all.begin(), all.end());
    std::vector<std::uint64_t> every(kLines);
    for (int i = 0; i < kLines; ++i) {
        every[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(i + 1);
    }
    EXPECT_EQ(all, every);
}

} // namespace
} // namespace winkvor::answers
