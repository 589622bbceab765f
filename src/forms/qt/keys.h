#pragma once

// Qt key events -> what a form's key events carry: Windows virtual-key codes and typed
// characters.

#include <Qt>

class QKeyEvent;

namespace forms {

// Qt::Key_PageDown -> 34, Qt::Key_Enter -> 13, Qt::Key_1 with the keypad modifier -> 97;
// 0 for keys without a code. Shift, Ctrl and Alt do not change the code.
int virtualKeyFromQt(int qt_key, Qt::KeyboardModifiers modifiers);

// The printable character a key press types, or 0: "w" for W, "w" for Alt+W even where the
// platform types nothing, 0 for Ctrl+W (a control character) and for Page Down.
char32_t typedCharacter(const QKeyEvent& event);

} // namespace forms
