#pragma once

namespace winkvor::answers {

// The two variables that make a call answer itself and leave a trace.
inline constexpr const char* kAnswersVariable = "WINKVOR_ANSWERS";
inline constexpr const char* kTraceVariable = "WINKVOR_TRACE";

} // namespace winkvor::answers
