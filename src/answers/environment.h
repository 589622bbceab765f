#pragma once

#include <optional>
#include <string>

namespace winkvor::answers {

// The value of an environment variable of this call as UTF-8; nothing when it is not set or
// empty. On Windows read as UTF-16, so that any path arrives whole.
std::optional<std::string> environmentVariable(const char* name);

// The two variables that make a call answer itself and leave a trace.
inline constexpr const char* kAnswersVariable = "WINKVOR_ANSWERS";
inline constexpr const char* kTraceVariable = "WINKVOR_TRACE";

} // namespace winkvor::answers
