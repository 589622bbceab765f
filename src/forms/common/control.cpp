// What a control does the same way on every backend, through forms.h alone.

#include "forms/forms.h"

namespace forms {

void Control::setWidth(int width) {
    Rect r = bounds();
    r.width = width;
    setBounds(r);
}

} // namespace forms
