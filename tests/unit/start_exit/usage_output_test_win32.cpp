#include "start_exit/usage.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <windows.h>

namespace winkvor {
namespace {

// Output redirected by the caller ("WinKvor --help > hilfe.txt") gets UTF-8 with CR LF.
TEST(UsageOutput, WritesUtf8WithCrLfToARedirectedStdout) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("winkvor-usage-" + test::stableTestName());
    HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, file);
    const bool shown = showUsageText("Aufruf: WinKvor MENÜDATEI\nzweite Zeile\n");
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    CloseHandle(file);
    EXPECT_TRUE(shown);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    in.close();
    EXPECT_EQ(written, "Aufruf: WinKvor MEN\xC3\x9C"
                       "DATEI\r\nzweite Zeile\r\n");
    std::filesystem::remove(path);
}

} // namespace
} // namespace winkvor
