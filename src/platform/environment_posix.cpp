#include "platform/environment.h"

#include <cstdlib>

namespace winkvor::platform {

std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace winkvor::platform
