// The contract tests' driver on the Qt backend: keys and clicks through QTest, delivered as the
// window system delivers them.

#include "contract/driver.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace forms_test::driver {
namespace {

// Translates the contract tests' toolkit-neutral requests into Qt ones and Qt's answers back into
// forms types. The widgetOf overloads turn a control or form into the QWidget behind its native
// handle, and the rest builds on them. Keys and window closing go through the form's QWindow, so
// the form must have been shown before; mouse input goes straight to the control's widget. Nothing
// is kept between calls.
QWidget* widgetOf(const forms::Control& control) {
    return static_cast<QWidget*>(control.nativeHandle());
}

QWidget* widgetOf(const forms::Form& form) {
    return static_cast<QWidget*>(form.nativeHandle());
}

// Takes width and height rather than right() and bottom(), which in QRect lie one pixel short of
// left + width and top + height.
forms::Rect toRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Digits, letters and function keys run consecutively in both numberings, so an offset is enough:
// 'C' is 2 past 'A' and becomes Qt::Key_A + 2. The function keys end at F12, as the upper bound is
// exclusive. The other keys have unrelated values and are listed one by one; a key not listed
// becomes Key_unknown.
Qt::Key qtKey(int virtual_key) {
    if (virtual_key >= '0' && virtual_key <= '9') {
        return static_cast<Qt::Key>(Qt::Key_0 + (virtual_key - '0'));
    }
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        return static_cast<Qt::Key>(Qt::Key_A + (virtual_key - 'A'));
    }
    if (virtual_key >= forms::vk::F1 && virtual_key < forms::vk::F1 + 12) {
        return static_cast<Qt::Key>(Qt::Key_F1 + (virtual_key - forms::vk::F1));
    }
    switch (virtual_key) {
    case forms::vk::Back:
        return Qt::Key_Backspace;
    case forms::vk::Tab:
        return Qt::Key_Tab;
    case forms::vk::Return:
        return Qt::Key_Return;
    case forms::vk::Escape:
        return Qt::Key_Escape;
    case forms::vk::Space:
        return Qt::Key_Space;
    case forms::vk::Prior:
        return Qt::Key_PageUp;
    case forms::vk::Next:
        return Qt::Key_PageDown;
    case forms::vk::End:
        return Qt::Key_End;
    case forms::vk::Home:
        return Qt::Key_Home;
    case forms::vk::Left:
        return Qt::Key_Left;
    case forms::vk::Up:
        return Qt::Key_Up;
    case forms::vk::Right:
        return Qt::Key_Right;
    case forms::vk::Down:
        return Qt::Key_Down;
    case forms::vk::Apps:
        return Qt::Key_Menu;
    default:
        return Qt::Key_unknown;
    }
}

// What the platform types with the key: "W" with Shift, Ctrl+W the control character 0x17.
QString typedText(int virtual_key, unsigned modifiers) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        // Control is tested before Shift, so Ctrl+Shift+W also types the control character.
        if ((modifiers & kControl) != 0) {
            return QString(QChar(virtual_key - 'A' + 1));
        }
        // Virtual keys carry the capital's code; without Shift, 'W' becomes 87 - 65 + 97 = 119,
        // which is 'w'.
        return QString(QChar((modifiers & kShift) != 0 ? virtual_key : virtual_key - 'A' + 'a'));
    }
    if (virtual_key >= '0' && virtual_key <= '9') {
        return QString(QChar(virtual_key));
    }
    switch (virtual_key) {
    case forms::vk::Back:
        return QStringLiteral("\b");
    case forms::vk::Tab:
        return QStringLiteral("\t");
    case forms::vk::Return:
        return QStringLiteral("\r");
    case forms::vk::Escape:
        return QStringLiteral("\x1b");
    case forms::vk::Space:
        return QStringLiteral(" ");
    default:
        // Arrows, function keys and the like type nothing, so their event carries an empty text.
        return {};
    }
}

Qt::MouseButton qtButton(MouseButton button) {
    return button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton;
}

} // namespace

// False when the window has not become active within QTest's default waiting time; keys sent after
// that may not reach the form, so tests assert the result.
bool showActive(forms::Form& form) {
    form.show();
    return QTest::qWaitForWindowActive(widgetOf(form));
}

// With a span of zero this handles what is already pending and returns; a longer span keeps
// handling events until the time is up.
void processEvents(std::chrono::milliseconds span) {
    QCoreApplication::processEvents();
    if (span.count() > 0) {
        QTest::qWait(static_cast<int>(span.count()));
    }
}

// Events are handled between the checks of done, so a condition that depends on a timer or a
// repaint can come true; false means that the limit passed first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    return QTest::qWaitFor(done, static_cast<int>(limit.count()));
}

// Through the form's window, as the platform delivers keys: to its focus widget, or to the
// window itself; a window blocked by a modal one gets nothing.
void pressKey(forms::Form& form, int virtual_key, unsigned modifiers) {
    Qt::KeyboardModifiers qt_modifiers;
    if ((modifiers & kShift) != 0) {
        qt_modifiers |= Qt::ShiftModifier;
    }
    if ((modifiers & kControl) != 0) {
        qt_modifiers |= Qt::ControlModifier;
    }
    if ((modifiers & kAlt) != 0) {
        qt_modifiers |= Qt::AltModifier;
    }
    QTest::sendKeyEvent(QTest::Click, widgetOf(form)->windowHandle(), qtKey(virtual_key),
                        typedText(virtual_key, modifiers), qt_modifiers);
}

// Press and release are separate so that a test can look at the state in between. The point is
// relative to the control's own corner.
void mousePress(const forms::Control& control, forms::Point at, MouseButton button) {
    QTest::mousePress(widgetOf(control), qtButton(button), {}, QPoint(at.x, at.y));
}

void mouseRelease(const forms::Control& control, forms::Point at, MouseButton button) {
    QTest::mouseRelease(widgetOf(control), qtButton(button), {}, QPoint(at.x, at.y));
}

void clickTab(const forms::TabControl& tabs, int index) {
    QTabBar* bar = widgetOf(tabs)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Closes the QWindow and not the widget, so that the request comes in from the window side, as one
// from the title bar does.
void closeFromWindowSystem(forms::Form& form) {
    widgetOf(form)->windowHandle()->close();
}

// A form can be enabled and still be blocked by another modal window; the modal window itself does
// take input.
bool takesInput(const forms::Form& form) {
    const QWidget* window = widgetOf(form);
    const QWidget* modal = QApplication::activeModalWidget();
    return window->isEnabled() && (modal == nullptr || modal == window);
}

std::string accessibleName(const forms::Control& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widgetOf(control));
    // Qt may have no accessible interface for a widget, and the name is then empty.
    return accessible != nullptr ? accessible->text(QAccessible::Name).toStdString() : "";
}

// The frame includes the title bar and borders, in screen coordinates.
forms::Rect frameOnScreen(const forms::Form& form) {
    return toRect(widgetOf(form)->frameGeometry());
}

// The screen the form is on, less what panels and taskbars reserve.
forms::Rect workArea(const forms::Form& form) {
    return toRect(widgetOf(form)->screen()->availableGeometry());
}

} // namespace forms_test::driver
