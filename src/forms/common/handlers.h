#pragma once

// What both backends share below forms.h.

#include <functional>

namespace forms {

// A backend's own event as the program sees it: it calls the handler the program set, read when
// the event comes (so a handler set after the control was made is called too), and nothing
// while none is set. The handler belongs to the control whose event this is.
inline std::function<void()> callingHandler(const std::function<void()>& handler) {
    return [&handler] {
        if (handler) {
            handler();
        }
    };
}

} // namespace forms
