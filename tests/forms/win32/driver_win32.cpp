// The contract tests' driver on the Win32 backend: keys and mouse buttons as the window messages
// Windows posts for them, run through the backend's own message loop.

#include "contract/driver.h"
#include "forms/win32/backend.h"
#include "platform/utf16_win32.h"

#include <commctrl.h>

#include <vector>

namespace forms_test::driver {
namespace {

HWND hwndOf(const forms::Form& form) {
    return static_cast<HWND>(form.nativeHandle());
}

HWND hwndOf(const forms::Control& control) {
    return static_cast<HWND>(control.nativeHandle());
}

forms::Rect toRect(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void runWaitingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!forms::preTranslate(msg)) {
            forms::dispatch(msg);
        }
    }
}

// The key state GetKeyState reports while a key message is handled.
void holdKeys(const std::vector<int>& keys) {
    BYTE state[256] = {};
    for (const int key : keys) {
        state[key] = 0x80;
    }
    SetKeyboardState(state);
}

// A key message goes to the window with the keyboard focus, or to the active window.
void postKey(HWND form, int key, bool up, bool alt_held) {
    HWND focus = GetFocus();
    HWND target = focus != nullptr && GetAncestor(focus, GA_ROOT) == form ? focus : form;
    const bool sys = alt_held || key == VK_F10;
    const UINT message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    auto lparam =
        static_cast<LPARAM>(1 | (MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC) << 16));
    if (alt_held) {
        lparam |= LPARAM{1} << 29;
    }
    if (up) {
        lparam |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    }
    PostMessageW(target, message, static_cast<WPARAM>(key), lparam);
    processEvents();
}

// The point in the control's client pixels, where the pointer is moved first: Windows tells a
// window that captures the mouse where the pointer really is.
LPARAM pointerAt(HWND hwnd, forms::Point at) {
    const UINT dpi = forms::windowDpi(hwnd);
    POINT p{forms::scaleTo(at.x, dpi), forms::scaleTo(at.y, dpi)};
    const LPARAM lparam = MAKELPARAM(static_cast<WORD>(static_cast<short>(p.x)),
                                     static_cast<WORD>(static_cast<short>(p.y)));
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
    processEvents();
    return lparam;
}

} // namespace

bool showActive(forms::Form& form) {
    form.show();
    HWND hwnd = hwndOf(form);
    return waitUntil([hwnd] { return GetActiveWindow() == hwnd; }, std::chrono::milliseconds(3000));
}

// Timers and posted messages need a few rounds: a WM_TIMER is made only when the queue is empty.
void processEvents(std::chrono::milliseconds span) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(span.count());
    int rounds = 0;
    do {
        runWaitingMessages();
        Sleep(5);
        ++rounds;
    } while (rounds < 3 || GetTickCount64() < end);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(limit.count());
    while (!done() && GetTickCount64() < end) {
        runWaitingMessages();
        Sleep(5);
    }
    return done();
}

// The modifiers go down first and up last, as on a keyboard; TranslateMessage in the loop
// makes the characters from the key state held.
void pressKey(forms::Form& form, int virtual_key, unsigned modifiers) {
    HWND hwnd = hwndOf(form);
    std::vector<int> held;
    const bool alt = (modifiers & kAlt) != 0;
    for (const auto& [flag, key] :
         {std::pair{kShift, VK_SHIFT}, std::pair{kControl, VK_CONTROL}, std::pair{kAlt, VK_MENU}}) {
        if ((modifiers & flag) != 0) {
            held.push_back(key);
            holdKeys(held);
            postKey(hwnd, key, false, alt && key == VK_MENU);
        }
    }
    held.push_back(virtual_key);
    holdKeys(held);
    postKey(hwnd, virtual_key, false, alt);
    held.pop_back();
    holdKeys(held);
    postKey(hwnd, virtual_key, true, alt);
    while (!held.empty()) {
        const int key = held.back();
        held.pop_back();
        holdKeys(held);
        postKey(hwnd, key, true, alt && key == VK_MENU);
    }
}

void mousePress(const forms::Control& control, forms::Point at, MouseButton button) {
    HWND hwnd = hwndOf(control);
    const bool left = button == MouseButton::Left;
    PostMessageW(hwnd, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON,
                 pointerAt(hwnd, at));
    processEvents();
}

void mouseRelease(const forms::Control& control, forms::Point at, MouseButton button) {
    HWND hwnd = hwndOf(control);
    PostMessageW(hwnd, button == MouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                 pointerAt(hwnd, at));
    processEvents();
}

void clickTab(const forms::TabControl& tabs, int index) {
    HWND hwnd = hwndOf(tabs);
    RECT r{};
    TabCtrl_GetItemRect(hwnd, index, &r);
    const LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, centre);
    processEvents();
}

void closeFromWindowSystem(forms::Form& form) {
    PostMessageW(hwndOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    processEvents();
}

bool takesInput(const forms::Form& form) {
    return IsWindowEnabled(hwndOf(form)) != 0;
}

// What a screen reader reads of a button or a static control: its window text.
std::string accessibleName(const forms::Control& control) {
    wchar_t text[256] = {};
    GetWindowTextW(hwndOf(control), text, 256);
    return winkvor::platform::toUtf8(text);
}

forms::Rect frameOnScreen(const forms::Form& form) {
    RECT r{};
    GetWindowRect(hwndOf(form), &r);
    return toRect(r);
}

forms::Rect workArea(const forms::Form& form) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(hwndOf(form), MONITOR_DEFAULTTONEAREST), &info);
    return toRect(info.rcWork);
}

} // namespace forms_test::driver
