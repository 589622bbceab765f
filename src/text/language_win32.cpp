#include "text/language.h"

#include "platform/utf16_win32.h"

#include <windows.h>

namespace winkvor::text {

namespace {
// A variable as the process holds it (Git Bash, MSYS and Wine set LANG), in UTF-8.
std::string variable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(length < size ? length : 0);
    return platform::toUtf8(value);
}
} // namespace

LanguageSettings languageSettings() {
    return {variable(L"LANGUAGE"), variable(L"LC_ALL"), variable(L"LC_MESSAGES"),
            variable(L"LANG")};
}

// The user's display languages, first the preferred one: "en-US", "de-DE", ...
std::vector<std::string> userInterfaceLanguages() {
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    std::vector<std::string> out;
    for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
        const std::size_t end = names.find(L'\0', at);
        out.push_back(platform::toUtf8(std::wstring_view(names).substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

} // namespace winkvor::text
