#pragma once

// The contract's forms seen as Qt widgets, for the tests of the Qt backend itself.

#include "contract/fixtures.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace forms_test {

inline QWidget* widgetOf(const forms::Control& control) {
    return static_cast<QWidget*>(control.nativeHandle());
}

inline QWidget* widgetOf(const forms::Form& form) {
    return static_cast<QWidget*>(form.nativeHandle());
}

// Shows the form at a fixed place and waits until it is the active window.
inline bool showActive(forms::Form& form, forms::Point at = {100, 50}) {
    form.setPosition(at);
    form.show();
    return QTest::qWaitForWindowActive(widgetOf(form));
}

} // namespace forms_test
