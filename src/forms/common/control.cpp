// What a control does the same way on every backend, through forms.h alone. The rectangle
// itself stays in each backend's ControlImpl, and so does bounds(), which reads it there: the
// backend's own code reads it where it has no Control (Win32 places every control again when
// the dpi changes and draws the windowless ones from it; the form's client area is a
// ControlImpl without a Control on both).

#include "forms/forms.h"

namespace forms {

void Control::setWidth(int width) {
    Rect r = bounds();
    r.width = width;
    setBounds(r);
}

} // namespace forms
