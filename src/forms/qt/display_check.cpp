#include "forms/qt/display_check.h"

#include <QtGlobal>

#include <cstdlib>

namespace forms {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

// Only what the environment says: a connection made here to try the display would be a second
// one beside the toolkit's, and its end can make an X server reset under the toolkit's own.
bool displayAvailable(std::string& why_not) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const std::string platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) {
        return true; // another platform plugin (offscreen, wayland, vnc, ...) reports itself
    }
    // Without a platform named, Qt may still choose Wayland on its own.
    const bool wayland_possible = platform.empty() && !environment("WAYLAND_DISPLAY").empty();
    if (environment("DISPLAY").empty() && !wayland_possible) {
        why_not = "cannot open display: DISPLAY is not set";
        return false;
    }
    return true;
#else
    (void)why_not;
    return true;
#endif
}

} // namespace forms
