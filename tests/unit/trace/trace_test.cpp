// The trace of a call: one line of JSON, every field in its place, texts escaped as JSON needs;
// lines of calls at the same moment never mixed; a trace that cannot be written named.

#include "start_exit/test_support.h"
#include "trace/call_record.h"
#include "trace/trace.h"
#include "trace/trace_output.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace winkvor::trace {
namespace {

TEST(TraceJson, TextsAreEscapedAsJsonRequiresNeverRaw) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "\"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"tab\tnl\ncr\r", "\"tab\\u0009nl\\u000Acr\\u000D\""},
        {std::string("nul\0esc\x1B", 8), "\"nul\\u0000esc\\u001B\""},
        {"del\x7F", "\"del\\u007F\""},
        {"c1\xC2\x85", "\"c1\\u0085\""},
        {"nbsp\xC2\xA0", "\"nbsp\xC2\xA0\""},
        {"bad\xFF"
         "byte",
         "\"bad\xEF\xBF\xBD"
         "byte\""},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"", "\"\""},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(jsonString(text), json) << text;
    }
}

// A record with an answer and a choice filled in, used as it is for one row and as the base of
// another. The menu file has no field of its own here: the line takes it from the first parameter.
CallRecord chosenRecord() {
    CallRecord r;
    r.time = "2026-12-18T07:41:03.250Z";
    r.program = "WinKvor";
    r.parameters = {"menu.dat", "60", "p"};
    r.folder = "/home/anna/menus";
    r.started = true;
    r.encoding = "utf-8";
    r.start_page = 2;
    r.preselected = 15;
    r.from_answer_file = true;
    r.answer_file = "answers.txt";
    r.answer_line = 3;
    r.answer = "keys: Alt+B";
    r.button = 14;
    r.page_title = "Netz";
    r.label = "B\xC3\xBC"
              "cher";
    return r;
}

// One row for each kind of call: a choice from an answer file; a person who closed the menu;
// a menu in error mode; a call that ended before a menu started (no answer left).
TEST(TraceLine, EveryFieldInItsPlaceNullWhereItDoesNotApply) {
    // Only three fields are reset; answer, answer file, page title and label keep their old
    // values. The expected line still shows null for them, so traceLine must decide by
    // from_answer_file and by button 0, not by whether the texts are empty.
    CallRecord closed = chosenRecord();
    closed.from_answer_file = false;
    closed.answer_line = 0;
    closed.button = 0;
    CallRecord error;
    error.time = "t";
    error.program = "WinKvor.com";
    error.parameters = {"missing.dat"};
    error.folder = "C:\\Menus";
    error.started = true;
    error.error_code = 2;
    error.error_cause = "Die Men\xC3\xBC"
                        "datei \"missing.dat\" existiert nicht.";
    error.start_page = 1;
    // With started left unset, error code and start page must come out as null, not as 0 or some
    // page: no menu ever reached that state.
    CallRecord none_left;
    none_left.time = "t";
    none_left.program = "WinKvor";
    none_left.folder = "/";
    none_left.from_answer_file = true;
    none_left.answer_file = "a.txt";
    none_left.answer_line = 5;
    none_left.answer_problem = "keine Antwort mehr \xC3\xBC"
                               "brig";

    // The exit code is passed beside the record because it is not part of it. The raw strings are
    // interrupted around \xC3\xBC since escapes are not processed inside them. Each expected line
    // includes its closing newline, because the writer appends the text as it stands.
    const std::vector<std::tuple<const char*, CallRecord, int, std::string>> cases = {
        {"choice", chosenRecord(), 14,
         R"({"time":"2026-12-18T07:41:03.250Z","program":"WinKvor",)"
         R"("parameters":["menu.dat","60","p"],"folder":"/home/anna/menus","menu_file":"menu.dat",)"
         R"("encoding":"utf-8","error_code":0,"error_cause":null,"start_page":2,"preselected":15,)"
         R"("answer_from":"answer file","answer_file":"answers.txt","answer_line":3,)"
         R"("answer":"keys: Alt+B","answer_problem":null,"exit_code":14,"button":14,)"
         R"("page_title":"Netz","label":"B)"
         "\xC3\xBC"
         R"(cher"})"
         "\n"},
        {"closed_by_a_person", closed, 0,
         R"({"time":"2026-12-18T07:41:03.250Z","program":"WinKvor",)"
         R"("parameters":["menu.dat","60","p"],"folder":"/home/anna/menus","menu_file":"menu.dat",)"
         R"("encoding":"utf-8","error_code":0,"error_cause":null,"start_page":2,"preselected":15,)"
         R"("answer_from":"person","answer_file":null,"answer_line":null,"answer":null,)"
         R"("answer_problem":null,"exit_code":0,"button":null,"page_title":null,"label":null})"
         "\n"},
        {"error_mode", error, 0,
         R"({"time":"t","program":"WinKvor.com","parameters":["missing.dat"],"folder":"C:\\Menus",)"
         R"("menu_file":"missing.dat","encoding":null,"error_code":2,)"
         R"("error_cause":"Die Men)"
         "\xC3\xBC"
         R"(datei \"missing.dat\" existiert nicht.",)"
         R"("start_page":1,"preselected":null,"answer_from":"person","answer_file":null,)"
         R"("answer_line":null,"answer":null,"answer_problem":null,"exit_code":0,"button":null,)"
         R"("page_title":null,"label":null})"
         "\n"},
        {"no_answer_left", none_left, 255,
         R"({"time":"t","program":"WinKvor","parameters":[],"folder":"/","menu_file":null,)"
         R"("encoding":null,"error_code":null,"error_cause":null,"start_page":null,)"
         R"("preselected":null,"answer_from":"answer file","answer_file":"a.txt",)"
         R"("answer_line":5,"answer":null,"answer_problem":"keine Antwort mehr )"
         "\xC3\xBC"
         R"(brig","exit_code":255,"button":null,"page_title":null,"label":null})"
         "\n"},
    };
    for (const auto& [name, record, exit_code, line] : cases) {
        EXPECT_EQ(traceLine(record, exit_code), line) << name;
    }
}

// Binary mode keeps a stray carriage return visible on platforms that translate line ends. The
// newline that ends the file adds no empty line, and a file that cannot be opened gives an empty
// list.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(test::fsPath(path), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Long lines from several writers at once: each arrives whole, none lost.
TEST(TraceFile, LinesOfCallsAtTheSameMomentNeverMix) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("trace.jsonl");
    constexpr int kWriters = 4, kLines = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        // The writer's number is captured by value because the loop goes on changing it; the path
        // may be a reference since it outlives the threads, which are joined below.
        writers.emplace_back([&path, w] {
            // One letter repeated 20000 times per writer: if two writes interleaved, a line would
            // hold two different letters or have the wrong length.
            const std::string line = std::string(20000, static_cast<char>('a' + w)) + "\n";
            for (int i = 0; i < kLines; ++i) {
                // An empty result means the line was written; otherwise the text names the
                // problem.
                EXPECT_EQ(appendLine(path, line), "");
            }
        });
    }
    // All writers must finish before the file is read, and a thread destroyed without being joined
    // would end the program.
    for (std::thread& writer : writers) {
        writer.join();
    }
    const std::vector<std::string> lines = linesOf(path);
    // 4 writers with 50 lines each must give 200. A lost line or a lost newline changes the count,
    // and the check stops here before looking at single lines.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLines));
    for (const std::string& line : lines) {
        EXPECT_EQ(line, std::string(20000, line.front()));
    }
}

TEST(TraceFile, AFileThatCannotBeWrittenIsNamed) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // A missing folder is reported, not created.
    EXPECT_EQ(appendLine(dir.path("no-such-folder/trace.jsonl"), "x\n"),
              "der Ordner existiert nicht");
    EXPECT_FALSE(appendLine(dir.path("."), "x\n").empty()); // a folder
    // The problem line goes to people, so the escape character in the path is shown as "?" and
    // cannot act on a terminal.
    EXPECT_EQ(traceProblemLine("sp\x1B"
                               "ur.jsonl",
                               "kein Zugriff"),
              "WinKvor: Die Spur kann nicht in \"sp?ur.jsonl\" geschrieben werden: kein Zugriff");
}

// The record a call keeps: the menu's start, the answer, the choice with its label as shown.
TEST(TraceRecord, KeepsWhatTheCallDid) {
    test::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir.path("trace.jsonl");
    // These calls pass no record around: begin, menuStarted, answered, chosen and finish all work
    // on the one that current() returns. They are made here in the order of a real call, with
    // begin first.
    begin("WinKvor", {"m.dat", "p"}, path, false);
    StartupResult startup;
    startup.menu_encoding = TextEncoding::DosCodePage;
    // The page goes in as an index and comes out counted from 1: index 1 gives start page 2.
    // Together with position 4 it forms the preselected number 1 * 10 + 4 = 14.
    menuStarted(startup, "", 1, 4);
    answered("answers.txt", 2, "keys: Alt+B");
    MenuModel menu;
    for (const char c : std::string("&Netz")) {
        menu.pageTitle(1).append(static_cast<std::uint8_t>(c));
    }
    // The model holds single bytes, here FC for ü. The recorded label is UTF-8 without the
    // ampersand and without the trailing padding, but the two leading blanks stay.
    for (const char c : std::string("  B\xFC&cher   ")) {
        menu.buttonLabel(1, 4).append(static_cast<std::uint8_t>(c));
    }
    // 14 leads back to page index 1 and position 4, the title and label filled above.
    chosen(menu, 14);
    // Kept as a copy before finish, so the written line can be compared with the record as it
    // stood, time included.
    const CallRecord r = current();
    EXPECT_EQ(r.program, "WinKvor");
    EXPECT_EQ(r.encoding, "dos");
    EXPECT_EQ(r.start_page, 2);
    EXPECT_EQ(r.preselected, 14);
    EXPECT_EQ(r.answer_line, 2u);
    EXPECT_EQ(r.page_title, "Netz");
    EXPECT_EQ(r.label, "  B\xC3\xBC"
                       "cher");
    EXPECT_FALSE(r.time.empty());
    EXPECT_FALSE(r.folder.empty());
    finish(14);
    // A second call must add no line and leave the exit code at 14; the line count below proves
    // it.
    finish(0); // once only
    const std::vector<std::string> lines = linesOf(path);
    ASSERT_EQ(lines.size(), 1u);
    // Reading by lines drops the newline that traceLine puts at the end, so the expected text is
    // cut to the length of the line read.
    EXPECT_EQ(lines[0], traceLine(r, 14).substr(0, lines[0].size()));
    EXPECT_NE(lines[0].find(R"("exit_code":14,"button":14,)"), std::string::npos) << lines[0];
}

} // namespace
} // namespace winkvor::trace
