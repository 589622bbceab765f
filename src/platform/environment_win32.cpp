/*
 * Looks a variable up in two calls, one for the size it needs and one for its text.
 */
#include "platform/environment.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor::platform {

std::optional<std::string> environmentVariable(const char* name) {
    const std::optional<std::wstring> wide_name = platform::toUtf16(name);
    if (!wide_name) {
        return std::nullopt;
    }
    const DWORD size = GetEnvironmentVariableW(wide_name->c_str(), nullptr, 0);
    if (size <= 1) {
        return std::nullopt; // not set, or empty
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wide_name->c_str(), value.data(), size);
    // This length leaves out the closing null: a value that fits gives at most size - 1, and more
    // means it grew between the calls.
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    value.resize(length);
    return platform::toUtf8(value);
}

} // namespace winkvor::platform
