#include "checker/console.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace winkvor {
namespace {

// Runs writeStandardOutput with the standard output handle set to `handle` for the call.
OutputResult writeWithStdoutOn(HANDLE handle, std::string_view text) {
    const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, handle);
    const OutputResult result = writeStandardOutput(text);
    SetStdHandle(STD_OUTPUT_HANDLE, saved);
    return result;
}

// Redirected output stays UTF-8, with the CR LF line ends of a Windows text file.
TEST(ConsoleOutput, WritesUtf8WithCrLfToAPipe) {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    EXPECT_EQ(writeWithStdoutOn(write_end, "Grüße\nx\n"), OutputResult::Written);
    CloseHandle(write_end);
    std::string got(64, '\0');
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(read_end, got.data(), static_cast<DWORD>(got.size()), &n, nullptr));
    got.resize(n);
    EXPECT_EQ(got, "Grüße\r\nx\r\n");
    CloseHandle(read_end);
}

TEST(ConsoleOutput, TellsAClosedPipe) {
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    CloseHandle(read_end);
    EXPECT_EQ(writeWithStdoutOn(write_end, "Seite 01\n"), OutputResult::ReaderGone);
    CloseHandle(write_end);
}

} // namespace
} // namespace winkvor
