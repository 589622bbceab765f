// Keys on a form: Qt key events become virtual-key codes and typed characters.

#include "qt_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

namespace {

using forms_test::HelpLikeForm;
using forms_test::MainLikeForm;
using forms_test::showActive;
using forms_test::widgetOf;
using Strings = std::vector<std::string>;

// One key event as Qt delivers it and the complete list of entries the form must record for it, in
// order.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text; // what the platform types with the key
    // "down" carries the virtual-key code in decimal, "press" the typed character in UTF-8; an
    // empty list means that the form hears nothing.
    Strings expected;
};

// Control characters such as "\r", "\x1b" and "\x17" give no press entry, while a blank does,
// hence "press " followed by a second blank. Keypad keys have their own codes: 5 is 53 in the main
// row and 101 on the keypad. Alt with a letter but no text takes the character from the key, with
// Shift deciding the case. Keys without a code here, such as the umlaut, report only their
// character.
const KeyCase kKeyCases[] = {
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "", {"down 34"}},
    {"ShiftPageDownStill34", Qt::Key_PageDown, Qt::ShiftModifier, "", {"down 34"}},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "", {"down 33"}},
    {"End", Qt::Key_End, Qt::NoModifier, "", {"down 35"}},
    {"Home", Qt::Key_Home, Qt::NoModifier, "", {"down 36"}},
    {"Left", Qt::Key_Left, Qt::NoModifier, "", {"down 37"}},
    {"Up", Qt::Key_Up, Qt::NoModifier, "", {"down 38"}},
    {"Right", Qt::Key_Right, Qt::NoModifier, "", {"down 39"}},
    {"Down", Qt::Key_Down, Qt::NoModifier, "", {"down 40"}},
    {"Return", Qt::Key_Return, Qt::NoModifier, "\r", {"down 13"}},
    {"AltReturnStill13", Qt::Key_Return, Qt::AltModifier, "\r", {"down 13"}},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {"down 13"}},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", {"down 27"}},
    {"TabReachesForm", Qt::Key_Tab, Qt::NoModifier, "\t", {"down 9"}},
    {"BacktabIsTab", Qt::Key_Backtab, Qt::ShiftModifier, "", {"down 9"}},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", {"down 8"}},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "", {"down 45"}},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", {"down 46"}},
    {"F1", Qt::Key_F1, Qt::NoModifier, "", {"down 112"}},
    {"F12", Qt::Key_F12, Qt::NoModifier, "", {"down 123"}},
    {"ShiftAlone", Qt::Key_Shift, Qt::ShiftModifier, "", {"down 16"}},
    {"SpaceTypesBlank", Qt::Key_Space, Qt::NoModifier, " ", {"down 32", "press  "}},
    {"Letter", Qt::Key_W, Qt::NoModifier, "w", {"down 87", "press w"}},
    {"ShiftLetter", Qt::Key_W, Qt::ShiftModifier, "W", {"down 87", "press W"}},
    {"AltLetterTyped", Qt::Key_W, Qt::AltModifier, "w", {"down 87", "press w"}},
    {"AltLetterUntyped", Qt::Key_W, Qt::AltModifier, "", {"down 87", "press w"}},
    {"AltShiftLetterUntyped",
     Qt::Key_W,
     Qt::AltModifier | Qt::ShiftModifier,
     "",
     {"down 87", "press W"}},
    {"CtrlLetterTypesNothing", Qt::Key_W, Qt::ControlModifier, "\x17", {"down 87"}},
    {"Digit", Qt::Key_5, Qt::NoModifier, "5", {"down 53", "press 5"}},
    {"KeypadDigit", Qt::Key_5, Qt::KeypadModifier, "5", {"down 101", "press 5"}},
    {"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, "-", {"down 109", "press -"}},
    {"PlusWithoutCode", Qt::Key_Plus, Qt::ShiftModifier, "+", {"press +"}},
    {"Umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4", {"press \xc3\xa4"}},
    {"ComposedCharacter", Qt::Key_unknown, Qt::NoModifier, "\xc3\xa9", {"press \xc3\xa9"}},
    {"UnknownKeyNothing", Qt::Key_unknown, Qt::NoModifier, "", {}},
};

// The event is handed straight to the form's widget, which is never shown. Focus, window
// activation and the platform's key delivery therefore play no part, and the text can be chosen
// freely.
TEST(FormKeys, KeyGivesVirtualKeyThenTypedCharacter) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        // sendEvent does not take ownership and returns after the event has been handled, so the
        // event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
        QApplication::sendEvent(widgetOf(f.form), &press);
        // Comparing the whole list also fixes the order: the key code comes before the character.
        EXPECT_EQ(f.seen, c.expected);
    }
}

// Through the real delivery: the key goes to the active window's focus, or the window itself.
TEST(FormKeys, WindowWithoutFocusableControlsGetsEveryKey) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // QTest presses the modifier as a key of its own first, so Shift adds "down 16" and Alt
        // "down 18" ahead of the key itself. The table test above has no such entries, because it
        // sends a single event.
        Strings expected;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, {"down 9"}},
        {"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, {"down 16", "down 9"}},
        {"ShiftPageDown", Qt::Key_PageDown, Qt::ShiftModifier, {"down 16", "down 34"}},
        {"AltEnter", Qt::Key_Return, Qt::AltModifier, {"down 18", "down 13"}},
        {"Left", Qt::Key_Left, Qt::NoModifier, {"down 37"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainLikeForm f;
        ASSERT_TRUE(showActive(f.form));
        // Sent to the window, not a widget, so that Qt picks the receiver as it does for real
        // input.
        QTest::keyClick(widgetOf(f.form)->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(f.seen, c.expected);
        // Tab is among the keys, so this also shows that it moved the focus onto no control.
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(f.tabs.tabIndex(), 0); // arrows did not reach the tab strip
    }
}

// A form with focusable controls leaves Tab, Enter and the arrows to them.
TEST(FormKeys, FocusableControlsKeepNormalFocusHandling) {
    const struct {
        const char* name;
        // Pressed one after the other on the same form; an empty list checks the state right after
        // showing.
        std::vector<Qt::Key> keys;
        // Looked at only when ok_clicks is 0, since a press of OK closes the form.
        const char* focus_on; // "ok", "tabs" or "memo"
        int ok_clicks;
        int tab_index;
    } cases[] = {
        {"FirstFocusOnOk", {}, "ok", 0, 0},
        {"EnterPressesFocusedOk", {Qt::Key_Return}, "ok", 1, 0},
        {"KeypadEnterPressesFocusedOk", {Qt::Key_Enter}, "ok", 1, 0},
        {"TabMovesToTabs", {Qt::Key_Tab}, "tabs", 0, 0},
        {"ArrowOnFocusedTabsTurnsPage", {Qt::Key_Tab, Qt::Key_Right}, "tabs", 0, 1},
        {"EnterOnTabsDoesNothing", {Qt::Key_Tab, Qt::Key_Return}, "tabs", 0, 0},
        {"TabAgainMovesIntoMemo", {Qt::Key_Tab, Qt::Key_Tab}, "memo", 0, 0},
        {"EscapeAnywherePressesCancel", {Qt::Key_Tab, Qt::Key_Escape}, "tabs", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HelpLikeForm h;
        h.form.show();
        // The focus widget is known only once the window is active, so without this wait the first
        // lookup below could give null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(h.form)));
        for (const Qt::Key key : c.keys) {
            // Asked again before each key, because the key before it may have moved the focus: in
            // Tab, Right the arrow has to go to the tabs and not to OK.
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            // Key_Enter is the Enter key of the keypad, and a real keyboard reports it with the
            // keypad modifier.
            QTest::keyClick(target, key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        }
        EXPECT_EQ(h.ok_clicks, c.ok_clicks);
        EXPECT_EQ(h.tabs.tabIndex(), c.tab_index);
        if (c.ok_clicks == 0) {
            const std::string focus = c.focus_on;
            QWidget* expected = focus == "ok"     ? widgetOf(h.ok)
                                : focus == "memo" ? widgetOf(h.memo)
                                                  : widgetOf(h.tabs);
            QWidget* actual = QApplication::focusWidget();
            // A control may be made of several widgets, with the focus on an inner one such as the
            // tab bar, so a descendant of the expected widget counts too.
            EXPECT_TRUE(actual == expected || expected->isAncestorOf(actual));
        } else {
            // The OK handler closes the form, so there is no focus left to compare; that the form
            // has gone is the proof.
            EXPECT_FALSE(h.form.isVisible());
        }
    }
}

} // namespace
