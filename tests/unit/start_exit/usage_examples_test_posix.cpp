// The README, the man page and --help show the same script examples and the same exit codes, so
// that a user who copies one of them gets the guarded loop and knows every code it may meet.

#include "start_exit/usage.h"
#include "text/translate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace winkvor {
namespace {

std::string readSourceFile(const std::string& relative) {
    std::ifstream in(std::string(WINKVOR_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines from the first one that starts with `first` to the next one equal to `last`, with the
// roff escapes of a man page undone and trailing comments and blanks dropped: the comments are
// in the language of their document.
std::vector<std::string> codeLines(const std::string& text, const std::string& first,
                                   const std::string& last) {
    std::vector<std::string> code;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        for (std::size_t at = 0; (at = line.find("\\-", at)) != std::string::npos;) {
            line.replace(at, 2, "-");
        }
        for (std::size_t at = 0; (at = line.find("\\e", at)) != std::string::npos; ++at) {
            line.replace(at, 2, "\\");
        }
        inside = inside || line.starts_with(first);
        if (!inside) {
            continue;
        }
        if (const std::size_t comment = line.find(" #"); comment != std::string::npos) {
            line.erase(comment);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        code.push_back(line);
        if (line == last) {
            break;
        }
    }
    return code;
}

// The man page's examples follow its EXAMPLES heading.
std::string manExamples() {
    const std::string page = readSourceFile("docs/WinKvor.1");
    return page.substr(page.find(".SH EXAMPLES"));
}

TEST(UsageExamples, ReadmeManPageAndHelpGiveTheSameLoops) {
    const std::string readme = readSourceFile("README.md");
    ASSERT_FALSE(readme.empty());
    struct Example {
        const char* name;
        const char* first;
        const char* last;
        bool windows_help;
        bool in_man_page; // the man page shows the loops for sh and cmd
    };
    for (const Example& e :
         {Example{"sh", "command -v WinKvor", "done", false, true},
          Example{"cmd", "@echo off", ":ende", true, true},
          Example{"PowerShell", "if (!(Get-Command WinKvor", "}", true, false}}) {
        const std::vector<std::string> in_readme = codeLines(readme, e.first, e.last);
        ASSERT_GT(in_readme.size(), 5u) << e.name;
        EXPECT_EQ(in_readme.back(), e.last) << e.name;
        if (e.in_man_page) {
            EXPECT_EQ(codeLines(manExamples(), e.first, e.last), in_readme) << e.name;
        }
        EXPECT_EQ(codeLines(helpText(e.windows_help), e.first, e.last), in_readme) << e.name;
    }
}

// A translation changes the comments, never the code a user copies.
TEST(UsageExamplesInEnglish, HelpGivesTheReadmesLoops) {
    if (text::language() != "en") {
        GTEST_SKIP() << "runs in start_exit_tests.english";
    }
    const std::string readme = readSourceFile("README.md");
    struct Example {
        const char* first;
        const char* last;
        bool windows_help;
    };
    for (const Example& e :
         {Example{"command -v WinKvor", "done", false}, Example{"@echo off", ":ende", true},
          Example{"if (!(Get-Command WinKvor", "}", true}}) {
        const std::vector<std::string> in_readme = codeLines(readme, e.first, e.last);
        ASSERT_GT(in_readme.size(), 5u) << e.first;
        EXPECT_EQ(codeLines(helpText(e.windows_help), e.first, e.last), in_readme) << e.first;
    }
}

TEST(UsageExamples, EveryDocumentNamesTheExitCodesOfItsPlatforms) {
    struct Document {
        const char* name;
        std::string text;
        std::vector<const char*> codes;
    };
    const std::vector<Document> documents{
        {"README", readSourceFile("README.md"), {"233", "255", "126", "127", "9009", "1001"}},
        {"man page",
         readSourceFile("docs/WinKvor.1"),
         {"233", "255", "126", "127", "9009", "1001"}},
        {"help on POSIX", helpText(false), {"233", "255", "126", "127", "1001"}},
        {"help on Windows", helpText(true), {"255", "9009", "1001"}},
    };
    for (const Document& d : documents) {
        for (const char* code : d.codes) {
            EXPECT_NE(d.text.find(code), std::string::npos) << d.name << " lacks " << code;
        }
    }
}

} // namespace
} // namespace winkvor
