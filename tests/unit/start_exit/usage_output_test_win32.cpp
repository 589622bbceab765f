/*
 * Checks the bytes showUsageText writes on Windows when standard output is a file, by pointing the
 * process's output handle at a temporary file and reading that back.
 */
#include "start_exit/usage.h"

#include "platform/console_text_win32.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <windows.h>

namespace winkvor {
namespace {

// Output redirected by the caller ("WinKvor --help > hilfe.txt") comes in the console's code
// page (the OEM code page without a console), with CR LF.
TEST(UsageOutput, WritesTheConsoleCodePageWithCrLfToARedirectedStdout) {
    // The bytes for "Ü", the one character in the text whose encoding differs between these code
    // pages.
    const std::map<unsigned int, std::string> capital_u_umlaut = {
        {437, "\x9A"}, {850, "\x9A"}, {1252, "\xDC"}, {CP_UTF8, "\xC3\x9C"}};
    const auto expected = capital_u_umlaut.find(platform::redirectedCodePage());
    if (expected == capital_u_umlaut.end()) {
        GTEST_SKIP() << "no expected bytes for code page " << platform::redirectedCodePage();
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("winkvor-usage-" + test::stableTestName());
    HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Must come before the swap: a failed assertion leaves the test at once, with the output
    // handle still untouched.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    const bool shown = showUsageText("Aufruf: WinKvor MENÜDATEI\nzweite Zeile\n");
    // SetStdHandle acts on the whole process, so the old handle returns before the file is closed
    // and before any expectation.
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(file);
    EXPECT_TRUE(shown);
    // Binary mode keeps CR LF visible; text mode would turn it into LF.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    in.close();
    EXPECT_EQ(written, "Aufruf: WinKvor MEN" + expected->second + "DATEI\r\nzweite Zeile\r\n");
    std::filesystem::remove(path);
}

} // namespace
} // namespace winkvor
