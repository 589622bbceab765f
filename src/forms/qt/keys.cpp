/*
 * Turns a Qt key event into the two values FormWidget::deliverKey hands to the form, a key code
 * and a typed character. The two functions keep no state and work independently, and a 0 from
 * either makes deliverKey skip the matching callback. Digits, letters and F1 to F24 are computed
 * from their ranges; other keys are looked up in tables.
 */
#include "forms/qt/keys.h"

#include <QKeyEvent>

namespace forms {

namespace {

struct KeyCode {
    int qt;
    int vk;
};

// Two Qt keys may share a code: Tab and Backtab both give 9, Return and Enter both 13.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

// The keypad's own codes, where its keys have one apart from the main block.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

} // namespace

int virtualKeyFromQt(int qt_key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        return keypad ? 96 + (qt_key - Qt::Key_0) : 48 + (qt_key - Qt::Key_0);
    }
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        return 65 + (qt_key - Qt::Key_A);
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) {
        return 112 + (qt_key - Qt::Key_F1);
    }
    // A keypad key missing from its own table goes on to the main one, so keypad Enter still gives
    // 13 and keypad Left 37.
    if (keypad) {
        for (const KeyCode& k : kKeypadCodes) {
            if (k.qt == qt_key) {
                return k.vk;
            }
        }
    }
    for (const KeyCode& k : kKeyCodes) {
        if (k.qt == qt_key) {
            return k.vk;
        }
    }
    return 0;
}

char32_t typedCharacter(const QKeyEvent& event) {
    const QList<uint> text = event.text().toUcs4();
    const char32_t first = text.isEmpty() ? 0 : static_cast<char32_t>(text.front());
    // An empty text counts as control too, because first is then 0. A Ctrl+W that carries 0x17
    // also falls through to the Alt test below, and fails it.
    const bool control = first < 0x20 || (first >= 0x7f && first < 0xa0);
    if (!text.isEmpty() && !control) {
        return first;
    }
    // Alt+letter types the letter on Windows (as a system character); some platforms type
    // nothing.
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int key = event.key();
    if (mods.testFlag(Qt::AltModifier) && !mods.testFlag(Qt::ControlModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z) {
        const char32_t upper = U'A' + static_cast<char32_t>(key - Qt::Key_A);
        // Alt+W: 0x41 + 22 is 0x57, and adding 0x20 gives 0x77, "w"; with Shift it stays "W".
        return mods.testFlag(Qt::ShiftModifier) ? upper : upper + (U'a' - U'A');
    }
    return 0;
}

} // namespace forms
