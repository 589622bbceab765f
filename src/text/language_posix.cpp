/*
 * Gives no display languages, so chooseLanguage decides from the environment variables alone.
 */
#include "text/language.h"

namespace winkvor::text {

std::vector<std::string> userInterfaceLanguages() {
    return {};
}

} // namespace winkvor::text
