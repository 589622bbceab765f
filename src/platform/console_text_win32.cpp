#include "platform/console_text_win32.h"

#include "platform/file_output.h"

#include <windows.h>

namespace winkvor::platform {

namespace {

// How many bytes of `text`, at most `limit`, end on a character's boundary: a UTF-8 sequence
// is never cut in two.
std::size_t wholeCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return end > 0 ? end : limit;
}

// A character the code page lacks becomes "?", never a look-alike ("ł" as "l" would read as
// another word). UTF-8 and a few other code pages take neither the flag nor the default.
int toCodePage(UINT code_page, const wchar_t* wide, int length, char* out, int size) {
    if (code_page != CP_UTF8) {
        const int count = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide, length, out,
                                              size, "?", nullptr);
        if (count > 0 || GetLastError() != ERROR_INVALID_FLAGS) {
            return count;
        }
    }
    return WideCharToMultiByte(code_page, 0, wide, length, out, size, nullptr, nullptr);
}

TextWritten failure() {
    const DWORD error = GetLastError();
    // ERROR_NO_DATA: the pipe is being closed; ERROR_BROKEN_PIPE: it is closed.
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ? TextWritten::ReaderGone
                                                                : TextWritten::Failed;
}

} // namespace

unsigned int redirectedCodePage() {
    const UINT console = GetConsoleOutputCP();
    return console != 0 ? console : GetOEMCP();
}

StreamText::StreamText(void* handle, unsigned int code_page)
    : handle_(handle), code_page_(code_page), console_(false) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE &&
               GetConsoleMode(static_cast<HANDLE>(handle_), &mode) != 0;
}

StreamText& StreamText::add(std::string_view utf8) {
    while (!utf8.empty() && result_ == TextWritten::Written) {
        // Room for a whole character: a UTF-8 byte is at most one UTF-16 unit.
        if (kSize - used_ < 4 && !writePending()) {
            break;
        }
        const std::size_t take = wholeCharacters(utf8, kSize - used_);
        // Bytes that are not UTF-8 become U+FFFD.
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(take),
                                               wide_ + used_, static_cast<int>(kSize - used_));
        if (length <= 0) {
            result_ = TextWritten::Failed;
            break;
        }
        used_ += static_cast<std::size_t>(length);
        utf8.remove_prefix(take);
    }
    return *this;
}

TextWritten StreamText::flush() {
    if (result_ == TextWritten::Written) {
        writePending();
    }
    return result_;
}

bool StreamText::writePending() {
    const HANDLE handle = static_cast<HANDLE>(handle_);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        used_ = 0;
        result_ = TextWritten::Failed;
        return false;
    }
    const wchar_t* wide = wide_;
    std::size_t length = used_;
    used_ = 0;
    if (console_) {
        while (length > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, wide, static_cast<DWORD>(length), &written, nullptr) ||
                written == 0) {
                result_ = TextWritten::Failed;
                return false;
            }
            wide += written;
            length -= written;
        }
        return true;
    }
    if (length == 0) {
        return true;
    }
    int count = toCodePage(code_page_, wide, static_cast<int>(length), bytes_, sizeof bytes_);
    if (count <= 0) {
        // A code page Windows cannot convert to: UTF-8 rather than nothing.
        count = toCodePage(CP_UTF8, wide, static_cast<int>(length), bytes_, sizeof bytes_);
    }
    if (!writeAll(handle, std::string_view(bytes_, static_cast<std::size_t>(count)))) {
        result_ = failure();
        return false;
    }
    return true;
}

TextWritten writeText(void* handle, std::string_view utf8) {
    return StreamText(handle).add(utf8).flush();
}

} // namespace winkvor::platform
