#pragma once

// Text for the standard streams of a Windows program. A console takes the characters themselves
// through its wide interface. A file or a pipe gets bytes, and the programs that read them
// (type, find, cmd's "for /f", PowerShell 5.1) decode them in the console's output code page:
// so they get that code page, UTF-8 only where it is 65001.

#include <cstddef>
#include <string_view>

namespace winkvor::platform {

enum class TextWritten { Written, ReaderGone, Failed };

// The console's output code page; the OEM code page for a program without a console.
unsigned int redirectedCodePage();

// Gathers UTF-8 text for one handle (a console, a file or a pipe) and writes it. No memory is
// taken from the heap, so that any thread may write, also where memory has run out; what is
// added up to about a thousand characters goes out in one write, so that the lines of other
// writers do not come between its parts.
class StreamText {
public:
    // `code_page` is what a file or a pipe gets; a console always gets the characters.
    explicit StreamText(void* handle, unsigned int code_page = redirectedCodePage());

    StreamText& add(std::string_view utf8);
    // Writes what was added; the first failure of this writer is its result.
    TextWritten flush();

private:
    static constexpr std::size_t kSize = 1024;
    bool writePending();

    void* handle_;
    unsigned int code_page_;
    bool console_;
    TextWritten result_ = TextWritten::Written;
    wchar_t wide_[kSize];
    std::size_t used_ = 0;
    // One UTF-16 unit is at most four bytes in any code page Windows converts to.
    char bytes_[kSize * 4];
};

// Writes `utf8` to `handle` as StreamText does.
TextWritten writeText(void* handle, std::string_view utf8);

} // namespace winkvor::platform
