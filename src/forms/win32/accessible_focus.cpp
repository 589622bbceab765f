// The Win32 side of Control::setAccessibleFocus: screen readers follow EVENT_OBJECT_FOCUS, which
// a speed button never raises itself because it never takes the keyboard focus.

#include "forms/win32/backend.h"

#include <windows.h>

namespace forms {

void Control::setAccessibleFocus() {
    if (impl_->hwnd != nullptr) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, impl_->hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

} // namespace forms
