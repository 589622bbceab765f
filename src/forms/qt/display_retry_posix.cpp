// Qt's xcb platform plugin opens its one connection to the X server through Xlib's XOpenDisplay
// and gives up at the first refusal. An X server that is resetting (its last client has just
// left) refuses or drops new connections for a moment. This definition, exported from the
// program (see the forms target's link options), comes before Xlib's in the plugin's symbol
// lookup and tries again for up to a second while the server's socket is there; without a
// server it fails at once, as Xlib does.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <dlfcn.h>
#include <sys/stat.h>

struct _XDisplay;

namespace {

using OpenDisplay = _XDisplay* (*)(const char*);

OpenDisplay xlibOpenDisplay() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (xlib == nullptr) {
        xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    }
    return xlib != nullptr ? reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay")) : nullptr;
}

// ":7" and "unix:7.0" -> whether /tmp/.X11-unix/X7 exists; a display on another host or a
// socket path cannot be told from here and counts as there.
bool serverSocketExists(const char* name) {
    const char* display = name != nullptr && *name != '\0' ? name : std::getenv("DISPLAY");
    if (display == nullptr) {
        return false;
    }
    const std::string text = display;
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string host = text.substr(0, colon);
    if (!host.empty() && host != "unix") {
        return true;
    }
    const std::string number = text.substr(colon + 1, text.find('.', colon) - colon - 1);
    struct stat info {};
    return !number.empty() && ::stat(("/tmp/.X11-unix/X" + number).c_str(), &info) == 0;
}

} // namespace

extern "C" __attribute__((visibility("default"))) _XDisplay* XOpenDisplay(const char* name) {
    static const OpenDisplay open = xlibOpenDisplay();
    if (open == nullptr) {
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (_XDisplay* display = open(name)) {
            return display;
        }
        if (!serverSocketExists(name) || std::chrono::steady_clock::now() >= deadline) {
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
