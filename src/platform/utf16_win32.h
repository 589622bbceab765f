#pragma once

// UTF-8 inside the program, UTF-16 for every Windows call that takes text. Always through
// CP_UTF8, never the ANSI code page, which is not UTF-8 on most Windows systems.

#include <optional>
#include <string>
#include <string_view>

namespace winkvor::platform {

// For names (paths, command lines): nothing for bytes that are not UTF-8, since such a name
// cannot exist on Windows.
std::optional<std::wstring> toUtf16(std::string_view utf8);

// For text that is shown: bytes that are not UTF-8 become U+FFFD.
std::wstring toWide(std::string_view utf8);

std::string toUtf8(std::wstring_view utf16);

} // namespace winkvor::platform
