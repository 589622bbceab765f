// The Win32 side of Control::setAccessibleFocus: screen readers follow EVENT_OBJECT_FOCUS, which
// a speed button never raises itself because it never takes the keyboard focus.

#include "forms/win32/backend.h"

#include <windows.h>

namespace forms {

void Control::setAccessibleFocus() {
    if (impl_->hwnd != nullptr) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, impl_->hwnd, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    // Raised when it gets its window, unless the keyboard has moved on by then.
    if (impl_->form != nullptr) {
        for (ControlImpl* c : impl_->form->controls) {
            c->accessible_focus_waiting = false;
        }
    }
    impl_->accessible_focus_waiting = true;
}

} // namespace forms
