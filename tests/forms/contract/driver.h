#pragma once

// What the toolkit's contract tests need from a backend and cannot say through forms.h: how a
// person presses a key or a mouse button, what the window system shows, and how the event loop
// is run for a moment. Each backend's tests implement it beside the backend's own tests.

#include "forms/forms.h"

#include <chrono>
#include <functional>
#include <string>

namespace forms_test::driver {

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };
enum class MouseButton { Left, Right };

// Shows the form and waits until it is the active window; false when it never becomes active.
bool showActive(forms::Form& form);

// Runs the event loop for the given time (at least once).
void processEvents(std::chrono::milliseconds span = std::chrono::milliseconds(0));
// Runs the event loop until done() holds or the limit has passed; returns done().
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Presses and releases a key, given as a virtual-key code, with the modifiers held, as the
// keyboard does: to the form's focused control, or to the form when no control has the focus.
void pressKey(forms::Form& form, int virtual_key, unsigned modifiers = kNoModifier);

// The mouse button goes down or up at a point of the control (negative: outside it).
void mousePress(const forms::Control& control, forms::Point at, MouseButton button);
void mouseRelease(const forms::Control& control, forms::Point at, MouseButton button);
// A left click on a tab of the strip.
void clickTab(const forms::TabControl& tabs, int index);

// As the window system closes a form: the close box, or Alt+F4 sent by the window manager.
void closeFromWindowSystem(forms::Form& form);

// False while the form takes no keys or clicks, as while a modal form is shown over it.
bool takesInput(const forms::Form& form);

// The name a screen reader reads for the control.
std::string accessibleName(const forms::Control& control);

// The form's outer frame, and the work area of the screen it is on, in screen pixels.
forms::Rect frameOnScreen(const forms::Form& form);
forms::Rect workArea(const forms::Form& form);

} // namespace forms_test::driver
