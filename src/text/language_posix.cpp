#include "text/language.h"

#include <cstdlib>

namespace winkvor::text {

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
} // namespace

LanguageSettings languageSettings() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::vector<std::string> userInterfaceLanguages() {
    return {};
}

} // namespace winkvor::text
