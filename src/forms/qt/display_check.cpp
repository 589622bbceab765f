#include "forms/qt/display_check.h"

#include <QtGlobal>

#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <xcb/xcb.h>
#endif

namespace forms {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

bool displayAvailable(std::string& why_not) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const std::string platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) {
        return true; // another platform plugin (offscreen, wayland, vnc, ...) reports itself
    }
    // Without a platform named, Qt may still choose Wayland on its own.
    const bool wayland_possible = platform.empty() && !environment("WAYLAND_DISPLAY").empty();
    const std::string display = environment("DISPLAY");
    if (display.empty()) {
        if (wayland_possible) {
            return true;
        }
        why_not = "cannot open display: DISPLAY is not set";
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!connected && !wayland_possible) {
        why_not = "cannot open display " + display;
        return false;
    }
    return true;
#else
    (void)why_not;
    return true;
#endif
}

} // namespace forms
