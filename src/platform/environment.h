#pragma once

#include <optional>
#include <string>

namespace winkvor::platform {

// The value of an environment variable of this process as UTF-8; nothing when it is not set or
// empty. On Windows read as UTF-16, so that any path arrives whole.
std::optional<std::string> environmentVariable(const char* name);

} // namespace winkvor::platform
