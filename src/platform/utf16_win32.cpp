/*
 * Converts text in two calls, one that counts the units and one that fills a string of exactly
 * that size. The two functions that read UTF-8 share convert() and differ in the flag they pass,
 * which decides whether malformed bytes fail or are replaced.
 */
#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor::platform {

namespace {

std::wstring convert(std::string_view utf8, DWORD flags, bool& ok) {
    ok = true;
    // MultiByteToWideChar rejects a length of 0, so empty text returns early, as a success.
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (count <= 0) {
        ok = false;
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), count);
    return wide;
}

} // namespace

std::optional<std::wstring> toUtf16(std::string_view utf8) {
    bool ok = false;
    std::wstring wide = convert(utf8, MB_ERR_INVALID_CHARS, ok);
    if (!ok) {
        return std::nullopt;
    }
    return wide;
}

std::wstring toWide(std::string_view utf8) {
    bool ok = false;
    return convert(utf8, 0, ok);
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf16.size());
    const int count =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    // A failure looks the same to the caller as empty input: an empty string.
    if (count <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

} // namespace winkvor::platform
