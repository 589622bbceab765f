/*
 * Checks writeStandardOutput on Windows, with anonymous pipes standing in for the process's
 * standard output. Each test makes a pipe and passes its write end to a helper, which swaps the
 * standard handle for that one call and puts the old one back before the result is judged. One
 * test then reads the bytes back from the pipe, the other closes the read end first so that the
 * write has no reader.
 */
#include "checker/console.h"

#include "platform/console_text_win32.h"

#include <gtest/gtest.h>

#include <map>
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

// Redirected output comes in the console's code page, as type and "for /f" read it, with the
// CR LF line ends of a Windows text file.
TEST(ConsoleOutput, WritesTheConsoleCodePageWithCrLfToAPipe) {
    // The literals break off before the "e" because a hex escape swallows every hex digit after
    // it: "\xE1e" would be one escape, too large for a char.
    const std::map<unsigned int, std::string> greeting = {{437, "Gr\x81\xE1"
                                                                "e"},
                                                          {850, "Gr\x81\xE1"
                                                                "e"},
                                                          {1252, "Gr\xFC\xDF"
                                                                 "e"},
                                                          {CP_UTF8, "Gr\xC3\xBC\xC3\x9F"
                                                                    "e"}};
    const auto expected = greeting.find(platform::redirectedCodePage());
    if (expected == greeting.end()) {
        GTEST_SKIP() << "no expected bytes for code page " << platform::redirectedCodePage();
    }
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    // Nobody reads until this call returns, so the text must stay small enough for the pipe's
    // buffer, or the write would block.
    EXPECT_EQ(writeWithStdoutOn(write_end, "Grüße\nx\n"), OutputResult::Written);
    CloseHandle(write_end);
    std::string got(64, '\0');
    DWORD n = 0;
    ASSERT_TRUE(ReadFile(read_end, got.data(), static_cast<DWORD>(got.size()), &n, nullptr));
    got.resize(n);
    EXPECT_EQ(got, expected->second + "\r\nx\r\n");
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
