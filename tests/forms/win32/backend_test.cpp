// The Win32 backend as Windows sees it: window styles, names, keys sent as window messages,
// placement and stay-on-top. Runs under Wine with an X display.

#include "contract/driver.h"
#include "contract/fixtures.h"
#include "forms/win32/backend.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using forms::Point;
using MainLike = forms_test::MainLikeForm;
using HelpLike = forms_test::HelpLikeForm;

HWND hwndOf(const forms::Form& form) {
    return static_cast<HWND>(form.nativeHandle());
}

HWND hwndOf(const forms::Control& control) {
    return static_cast<HWND>(control.nativeHandle());
}

// Holds up to 255 characters and cuts longer texts. The buffer starts zeroed, so a window without
// text gives an empty string.
std::wstring windowText(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// Runs the message loop for a short while. Posted messages and work that the backend puts off,
// such as making the windows of labels, are done only in here, so checks on them must come after
// it.
void pump() {
    forms_test::driver::processEvents(std::chrono::milliseconds(60));
}

// The modifier keys as GetKeyState reports them to the window procedures.
void holdKeys(const std::vector<int>& keys) {
    // SetKeyboardState replaces the thread's whole key table, so holdKeys({}) releases everything.
    // Each test has to do that itself, or the keys stay down for the tests that follow.
    BYTE state[256] = {};
    for (const int key : keys) {
        // The high bit means that the key is down.
        state[key] = 0x80;
    }
    SetKeyboardState(state);
}

RECT workAreaOf(HWND hwnd) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    // The nearest monitor is taken even for a window that lies off every screen, so there is
    // always one to measure against.
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

bool inside(const RECT& inner, const RECT& outer) {
    // The right and bottom edges of a RECT are exclusive, so a window that touches the edge of the
    // outer one still counts as inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(Win32Frame, FixedDialogFrameHasOnlyTheCloseBoxAndTheClientSize) {
    MainLike main;
    HWND hwnd = hwndOf(main.form);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    EXPECT_TRUE(style & WS_SYSMENU);
    // WS_CAPTION is made of two bits, one of which is also WS_BORDER, so a plain test would pass
    // for a window with just a border.
    EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(ex & WS_EX_DLGMODALFRAME); // no icon in the caption
    RECT client;
    GetClientRect(hwnd, &client);
    const UINT dpi = forms::windowDpi(hwnd);
    // Sizes are given for 96 dpi and scaled to the window's own: a length of 100 becomes 150 at
    // 144 dpi. The client rectangle starts at 0, so its right edge is the width.
    EXPECT_EQ(client.right, MulDiv(winkvor::main_pixels::kClientWidth, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom,
              MulDiv(winkvor::main_pixels::kClientHeight, static_cast<int>(dpi), 96));
    EXPECT_EQ(windowText(hwnd), L"Programm - Manager ");
}

TEST(Win32Frame, StayOnTopHoldsAfterEveryToggleAndTheWindowStays) {
    MainLike main;
    main.form.show();
    pump();
    HWND hwnd = hwndOf(main.form);
    RECT before;
    GetWindowRect(hwnd, &before);
    // "On" comes twice in a row, because setting the state it already has must neither undo it nor
    // move the window.
    for (const bool on : {true, false, true, true, false}) {
        main.form.setStayOnTop(on);
        pump();
        const auto ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
        EXPECT_EQ((ex & WS_EX_TOPMOST) != 0, on);
        EXPECT_EQ(main.form.stayOnTop(), on);
        RECT now;
        GetWindowRect(hwnd, &now);
        EXPECT_EQ(now.left, before.left);
        EXPECT_EQ(now.top, before.top);
    }
}

TEST(Win32Names, ControlsCarryTheirCaptionsAsWindowText) {
    MainLike main;
    // The window text is what a screen reader reads, so the mark for the underlined letter is left
    // out of it.
    EXPECT_EQ(windowText(hwndOf(main.button)), L"Word");
    EXPECT_EQ(windowText(hwndOf(main.status)), L"15 ");
    // An accessible name takes the place of the caption in the window text only.
    main.status.setAccessibleName("15 Errorlevel");
    EXPECT_EQ(windowText(hwndOf(main.status)), L"15 Errorlevel");
    EXPECT_EQ(main.status.caption(), "15 "); // what is drawn is unchanged
    // The caption is UTF-8, where the umlaut takes two bytes; in the window text it is the single
    // unit 00FC. The doubled "&" stands for one real "&", while caption() returns the string as it
    // was set.
    main.button.setCaption("F\xC3\xBCnf && Sechs");
    EXPECT_EQ(windowText(hwndOf(main.button)), L"F\u00FCnf & Sechs");
    EXPECT_EQ(main.button.caption(), "F\xC3\xBCnf && Sechs");
    wchar_t class_name[32] = {};
    GetClassNameW(hwndOf(main.button), class_name, 32);
    EXPECT_EQ(std::wstring(class_name), L"Button"); // a push button to a screen reader
}

// The labels' and buttons' windows on the form.
int drawnControlWindows(HWND form) {
    int count = 0;
    // EnumChildWindows also visits the children of children, so labels inside the tab control are
    // counted. The lambda captures nothing, as a Windows callback must, and gets the counter
    // through its LPARAM.
    EnumChildWindows(
        form,
        [](HWND child, LPARAM counted) {
            wchar_t class_name[16] = {};
            GetClassNameW(child, class_name, 16);
            const std::wstring name = class_name;
            if (name == L"Static" || name == L"Button") {
                ++*reinterpret_cast<int*>(counted);
            }
            // Returning FALSE would end the enumeration at this child.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Takes client coordinates of the form, so for a control on the tabs the tab control's own offset
// has to be added.
COLORREF pixelAt(HWND form, int x, int y) {
    HDC dc = GetDC(form);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(form, dc);
    return colour;
}

// Labels and speed buttons are drawn by their container until the form has been drawn, and get
// their windows (their names) right after: the pixels stay, a label made after a button stands
// over it, one made before lies under it.
TEST(Win32DrawnControls, DrawnByTheirContainerFirstThenWindowsInTheirPlace) {
    // The order of these declarations is part of the test, since it decides which control stands
    // over which: under, then button, then over.
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Label under{tabs};
    forms::SpeedButton button{tabs};
    forms::Label over{tabs};
    forms::Label panel{form};
    form.setClientSize(300, 200);
    form.setFont({"MS Sans Serif", 11, false});
    tabs.setBounds({8, 8, 280, 150});
    tabs.setTabs({"01", "02"});
    // On the tabs, under spans x 10 to 70, the button 50 to 150 and over 140 to 200. They overlap
    // from 50 to 70 and from 140 to 150, and the pixels checked last lie in these two strips.
    under.setBounds({10, 40, 60, 25});
    under.setColor(forms::Color::rgb(255, 0, 0));
    under.setCaption("0");
    button.setBounds({50, 40, 100, 25});
    button.setCaption("B");
    over.setBounds({140, 40, 60, 25});
    over.setColor(forms::Color::rgb(0, 0, 255));
    panel.setBounds({8, 170, 100, 17});
    panel.setColor(forms::Color::rgb(0, 128, 0));
    panel.setAccessibleName("Statusleiste");
    HWND hwnd = hwndOf(form);
    EXPECT_EQ(drawnControlWindows(hwnd), 0);

    form.show();
    // Paints at once, without going through the message loop, so the first drawing can be looked
    // at before the windows are made.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(drawnControlWindows(hwnd), 0);
    // The tabs stand at 8,8, so each sum is that offset plus a point on the tabs. x 20 is in under
    // but left of the button, and x 180 is in over but right of it.
    const struct {
        const char* where;
        int x, y;
        COLORREF colour;
    } drawn[]{
        {"under, beside the button", 8 + 20, 8 + 50, RGB(255, 0, 0)},
        {"over, beside the button", 8 + 180, 8 + 50, RGB(0, 0, 255)},
        {"panel on the form", 20, 175, RGB(0, 128, 0)},
    };
    for (const auto& d : drawn) {
        EXPECT_EQ(pixelAt(hwnd, d.x, d.y), d.colour) << d.where << ", before the windows";
    }

    pump();
    // Three controls on the tabs and the panel on the form.
    EXPECT_EQ(drawnControlWindows(hwnd), 4);
    for (const auto& d : drawn) {
        EXPECT_EQ(pixelAt(hwnd, d.x, d.y), d.colour) << d.where << ", with the windows";
    }
    // x 145 is in the strip shared by the button and over, so the later control must have the
    // pixel.
    EXPECT_EQ(pixelAt(hwnd, 8 + 145, 8 + 50), RGB(0, 0, 255)) << "over stands over the button";
    // x 55 is shared by under and the button. The colour of the button's face depends on the
    // system, so the test only rules out under's red.
    EXPECT_NE(pixelAt(hwnd, 8 + 55, 8 + 50), RGB(255, 0, 0)) << "under lies under the button";
    EXPECT_EQ(windowText(hwndOf(under)), L"0");
    // The panel has no caption; the name set before its window existed must have been kept for it.
    EXPECT_EQ(windowText(hwndOf(panel)), L"Statusleiste");

    EXPECT_EQ(windowText(hwndOf(button)), L"B");
    // Changed later, a label draws itself in its window.
    under.setColor(forms::Color::rgb(255, 255, 0));
    // The new colour appears only after the label's paint message has been handled.
    pump();
    EXPECT_EQ(pixelAt(hwnd, 8 + 20, 8 + 50), RGB(255, 255, 0));
}

// A press on a button that its container still draws is the button's: the windows are made
// at once, and the release over the button clicks it.
TEST(Win32DrawnControls, PressBeforeTheWindowsClicksTheButton) {
    MainLike main;
    ASSERT_EQ(drawnControlWindows(hwndOf(main.form)), 0);
    main.form.show();
    const forms::Rect b = main.button.bounds();
    // The button has no window yet, so the press goes to the tab control, in whose coordinates the
    // button's bounds are given.
    SendMessageW(hwndOf(main.tabs), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.left + 5, b.top + 5));
    EXPECT_EQ(drawnControlWindows(hwndOf(main.form)), 3);
    HWND button = hwndOf(main.button);
    // With the capture on the new window, the release reaches the button although the press went
    // to its container.
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(main.seen.empty());
    // The button now has its own window, so the same spot is 5,5 without the offset of its bounds.
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(main.seen, forms_test::Strings{"click"});
    pump();
    // Checked again after the loop has run, so that nothing left in the queue clicks a second
    // time.
    EXPECT_EQ(main.seen, forms_test::Strings{"click"});
}

TEST(Win32Keys, KeysReachTheFormAsVirtualKeysAndCharacters) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        std::vector<int> held;
        // "key CLIENT" stands for the menu request at the client area's corner; its screen
        // position is known only once the window is shown, so it is filled in below.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"page down", WM_KEYDOWN, VK_NEXT, {}, {"down 34"}},
        {"digit typed", WM_CHAR, '7', {}, {"press 7"}},
        {"Alt+w types w", WM_SYSCHAR, 'w', {VK_MENU}, {"press w"}},
        {"Ctrl+W types nothing", WM_CHAR, 0x17, {VK_CONTROL}, {}},
        {"menu key", WM_KEYDOWN, VK_APPS, {}, {"down 93", "key CLIENT"}},
        {"Shift+F10", WM_SYSKEYDOWN, VK_F10, {VK_SHIFT}, {"down 121", "key CLIENT"}},
    };
    for (const Case& c : cases) {
        MainLike main;
        main.form.show();
        pump();
        const Point origin = main.form.clientToScreen({0, 0});
        holdKeys(c.held);
        // SendMessageW calls the window procedure directly. No message loop translates the key, so
        // a WM_KEYDOWN brings no character with it and the WM_CHAR cases show the character alone.
        SendMessageW(hwndOf(main.form), c.message, c.key, 1);
        holdKeys({});
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) {
            expected.push_back(e == "key CLIENT" ? "key " + std::to_string(origin.x) + "," +
                                                       std::to_string(origin.y)
                                                 : e);
        }
        EXPECT_EQ(main.seen, expected) << c.name;
    }
}

TEST(Win32Keys, AltF4AndEndOfSessionRunTheCloseQuery) {
    MainLike main;
    int close_queries = 0;
    main.form.onCloseQuery = [&] {
        ++close_queries;
        return true;
    };
    main.form.show();
    pump();
    EXPECT_EQ(SendMessageW(hwndOf(main.form), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(close_queries, 0); // only the main form of a running application is asked
    // Set by hand, because no application is running that would make this the main form.
    main.form.impl().is_main = true;
    EXPECT_EQ(SendMessageW(hwndOf(main.form), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_EQ(close_queries, 1);
    // Taken back before Alt+F4, so the close that follows is that of an ordinary form.
    main.form.impl().is_main = false;

    holdKeys({VK_MENU});
    SendMessageW(hwndOf(main.form), WM_SYSKEYDOWN, VK_F4, 0x20000000); // context code: Alt
    // The keys are released before the loop runs, so Alt is not held for whatever comes next.
    holdKeys({});
    pump();
    EXPECT_EQ(close_queries, 2);
    EXPECT_FALSE(main.form.isVisible());
}

TEST(Win32Keys, DialogKeysChangeThePageAndPressOk) {
    // The index of the last page, where stepping back from page 0 has to arrive.
    const int kLast = static_cast<int>(forms_test::helpTabs().size()) - 1;
    struct Case {
        const char* name;
        WPARAM key;
        std::vector<int> held;
        int expected_tab;
        int expected_ok;
    };
    const std::vector<Case> cases{
        {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, 1, 0},
        {"Ctrl+Shift+Tab wraps to the last", VK_TAB, {VK_CONTROL, VK_SHIFT}, kLast, 0},
        {"Ctrl+Page Down", VK_NEXT, {VK_CONTROL}, 1, 0},
        {"Ctrl+Page Up", VK_PRIOR, {VK_CONTROL}, kLast, 0},
        {"Enter in the text area presses OK", VK_RETURN, {}, 0, 1},
        {"Esc presses the cancel button", VK_ESCAPE, {}, 0, 1},
    };
    for (const Case& c : cases) {
        HelpLike help;
        help.form.show();
        pump();
        // The keys start in the text area, so they have to work although a control that could use
        // them itself has the focus.
        SetFocus(hwndOf(help.memo));
        holdKeys(c.held);
        // Posted, not sent, so that the key passes through the message loop on its way to the text
        // area. The modifiers must stay held until the pump is over, because the key is handled in
        // there.
        PostMessageW(hwndOf(help.memo), WM_KEYDOWN, c.key, 1);
        pump();
        holdKeys({});
        EXPECT_EQ(help.tabs.tabIndex(), c.expected_tab) << c.name;
        // Turning the page must report exactly one change, and keys that leave the page alone must
        // report none.
        EXPECT_EQ(help.changes, c.expected_tab == 0 ? 0 : 1) << c.name;
        EXPECT_EQ(help.ok_clicks, c.expected_ok) << c.name;
    }
}

TEST(Win32Placement, CentredOverItsOwnerAndNeverOffTheScreen) {
    MainLike main;
    HelpLike help;
    // Set before the owner has its final place, so the help must take the owner's position when it
    // is shown and not from here.
    help.form.setCenteredOver(main.form);
    main.form.setPosition({5000, 5000}); // far off: moved inside the screen
    main.form.show();
    pump();
    RECT main_rect;
    GetWindowRect(hwndOf(main.form), &main_rect);
    EXPECT_TRUE(inside(main_rect, workAreaOf(hwndOf(main.form))));

    main.form.setPosition({40, 30});
    pump();
    GetWindowRect(hwndOf(main.form), &main_rect);
    help.form.show();
    pump();
    RECT help_rect;
    GetWindowRect(hwndOf(help.form), &help_rect);
    // Halving whole numbers can lose half a pixel on either side, so the centres may differ by
    // one.
    EXPECT_NEAR((help_rect.left + help_rect.right) / 2, (main_rect.left + main_rect.right) / 2, 1);
    EXPECT_NEAR((help_rect.top + help_rect.bottom) / 2, (main_rect.top + main_rect.bottom) / 2, 1);
    EXPECT_TRUE(inside(help_rect, workAreaOf(hwndOf(help.form))));
}

TEST(Win32Modal, OwnedAndOwnerDisabledOnlyWhileShown) {
    MainLike main;
    HelpLike help;
    main.form.show();
    pump();
    // Both values start as the opposite of what is expected, so the test fails if the timer never
    // runs.
    HWND owner_seen = nullptr;
    bool main_enabled_seen = true;
    forms::Timer closer;
    closer.onTimeout = [&] {
        owner_seen = GetWindow(hwndOf(help.form), GW_OWNER);
        main_enabled_seen = IsWindowEnabled(hwndOf(main.form)) != 0;
        help.ok.click();
    };
    // Started before showModal, which does not return until the help closes; the timer fires
    // inside its loop, looks at the two windows and presses OK.
    closer.start(std::chrono::milliseconds(0));
    help.form.showModal();
    EXPECT_EQ(owner_seen, hwndOf(main.form));
    EXPECT_FALSE(main_enabled_seen);
    // After the return both effects must be undone: the main window takes input again and the help
    // has no owner.
    EXPECT_TRUE(IsWindowEnabled(hwndOf(main.form)));
    EXPECT_EQ(GetWindow(hwndOf(help.form), GW_OWNER), nullptr);
    EXPECT_EQ(help.ok_clicks, 1);
}

} // namespace
