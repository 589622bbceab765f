/*
 * Asks Windows for the display languages as one wide buffer of names and splits it into UTF-8
 * strings; a failed query gives an empty list.
 */
#include "text/language.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor::text {

// The user's display languages, first the preferred one: "en-US", "de-DE", ...
std::vector<std::string> userInterfaceLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    // Without a buffer the call only reports the length needed, terminators included.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    std::vector<std::string> out;
    // An empty name ends the list: in "en-US\0de-DE\0\0" the second name starts at 6, and the loop
    // stops at 12.
    for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
        const std::size_t end = names.find(L'\0', at);
        out.push_back(platform::toUtf8(std::wstring_view(names).substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

} // namespace winkvor::text
