#pragma once

namespace winkvor::platform {

// Whether this build is for Windows: texts that name programs, line ends or exit codes take
// their Windows form there, and are tested in both forms on every platform.
#ifdef _WIN32
inline constexpr bool kWindowsBuild = true;
#else
inline constexpr bool kWindowsBuild = false;
#endif

} // namespace winkvor::platform
