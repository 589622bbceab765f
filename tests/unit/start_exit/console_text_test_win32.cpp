/*
 * Sends UTF-8 text through StreamText and writeText into an anonymous pipe and compares the bytes
 * that arrive at the other end. The expected bytes depend on the code page given to the writer.
 * Writing and reading happen one after the other on the same thread, so text has to be flushed
 * before it is read back. A closed read end and an invalid handle check the results other than
 * Written.
 */
#include "platform/console_text_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace winkvor {
namespace {

using platform::StreamText;
using platform::TextWritten;

// A pipe, as "for /f" or PowerShell reads the program's output.
class Pipe {
public:
    // The buffer of 65536 bytes has to take a test's whole output: nobody reads during the write,
    // so a full pipe would block it for good.
    Pipe() { EXPECT_TRUE(CreatePipe(&read_, &write_, nullptr, 1 << 16)); }
    ~Pipe() {
        closeReadEnd();
        CloseHandle(write_);
    }
    HANDLE writeEnd() const { return write_; }
    // Clearing the handle lets a test close this end early without the destructor closing it a
    // second time.
    void closeReadEnd() {
        if (read_ != nullptr) {
            CloseHandle(read_);
            read_ = nullptr;
        }
    }
    // Peeks first because ReadFile on an empty pipe would wait as long as the write end is open.
    // The bytes are taken out of the pipe, so a second call returns only what was written since.
    std::string bytesWritten() {
        DWORD available = 0;
        PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr);
        std::string bytes(available, '\0');
        DWORD got = 0;
        if (available > 0) {
            ReadFile(read_, bytes.data(), available, &got, nullptr);
        }
        // If the read fails, got is still 0 and the result is empty rather than a run of NULs.
        bytes.resize(got);
        return bytes;
    }

private:
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
};

TEST(ConsoleText, RedirectedTextComesInTheGivenCodePage) {
    // 3000 characters of two bytes make 6000 bytes of input; in code page 437 they become 3000
    // single bytes 84. A pair torn apart would show up as a different byte or length.
    std::string umlauts;
    for (int i = 0; i < 3000; ++i) {
        umlauts += "\xC3\xA4"; // ä
    }
    // The same word shows the difference: ö is 94 in code pages 437 and 850 but F6 in 1252, and
    // the euro sign, which the first two lack, becomes a question mark there and 80 in 1252.
    const struct {
        const char* utf8;
        unsigned int code_page;
        std::string bytes;
    } cases[] = {
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         437,
         "Gr\x94\xE1"
         "e ?"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         850,
         "Gr\x94\xE1"
         "e ?"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         1252,
         "Gr\xF6\xDF"
         "e \x80"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC",
         CP_UTF8,
         "Gr\xC3\xB6\xC3\x9F"
         "e \xE2\x82\xAC"},
        // No look-alike for a character the code page lacks: "ł" is not "l".
        {"\xC5\x81"
         "\xC3\xB3"
         "d\xC5\xBA",
         437,
         "?\xA2"
         "d?"},
        // Bytes that are not UTF-8 and a character beyond the first 65536.
        {"a\xFF"
         "b \xF0\x9F\x98\x80",
         437, "a?b ??"},
        {"a\xFF"
         "b \xF0\x9F\x98\x80",
         CP_UTF8,
         "a\xEF\xBF\xBD"
         "b \xF0\x9F\x98\x80"},
        // More than the writer's buffer: no character is cut at its seams.
        {umlauts.c_str(), 437, std::string(3000, '\x84')},
    };
    for (const auto& c : cases) {
        Pipe pipe;
        EXPECT_EQ(StreamText(pipe.writeEnd(), c.code_page).add(c.utf8).flush(),
                  TextWritten::Written);
        EXPECT_EQ(pipe.bytesWritten(), c.bytes) << c.utf8 << " at " << c.code_page;
    }
}

TEST(ConsoleText, PiecesOfOneLineGoOutTogether) {
    Pipe pipe;
    EXPECT_EQ(
        StreamText(pipe.writeEnd(), 850).add("WinKvor: ").add("Men\xC3\xBC").add("\r\n").flush(),
        TextWritten::Written);
    EXPECT_EQ(pipe.bytesWritten(), "WinKvor: Men\x81\r\n");
}

// The write end is still valid in the first check, so the failure comes from the missing reader
// alone; the second handle never was a pipe.
TEST(ConsoleText, AReaderThatWentAwayIsToldApart) {
    Pipe pipe;
    pipe.closeReadEnd();
    EXPECT_EQ(platform::writeText(pipe.writeEnd(), "line\r\n"), TextWritten::ReaderGone);
    EXPECT_EQ(platform::writeText(INVALID_HANDLE_VALUE, "line\r\n"), TextWritten::Failed);
}

} // namespace
} // namespace winkvor
