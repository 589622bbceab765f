// A change of scaling while the program runs, as Windows announces it: WM_DPICHANGED with the new
// dpi and a suggested window rectangle. Every control, font and the client area follow, whatever
// the order of the changes; the window goes where Windows suggests.

#include "forms/win32/backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HWND hwndOf(const forms::Form& form) {
    return static_cast<HWND>(form.nativeHandle());
}

HWND hwndOf(const forms::Control& control) {
    return static_cast<HWND>(control.nativeHandle());
}

struct Scaled {
    forms::Form form;
    forms::TabControl tabs{form};
    forms::Label title{tabs};
    forms::SpeedButton button{tabs};
    forms::Label status{form};

    Scaled() {
        form.setClientSize(642, 351);
        form.setFixedDialogFrame();
        form.setFont({"MS Sans Serif", 11, false});
        tabs.setBounds({8, 8, 625, 313});
        tabs.setTabs({"01", "02"});
        title.setBounds({8, 40, 609, 20});
        title.setFont({"MS Sans Serif", 16, true});
        button.setBounds({344, 264, 273, 25});
        status.setBounds({576, 328, 57, 17});
        form.show();
    }
};

// Where a child window stands in its parent's client area.
RECT placeOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int fontHeight(HWND control) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight;
}

// Sends the change as Windows does: the window rectangle for the new dpi at a new place, or,
// as a monitor's rounding may give it, a few pixels off that size.
void changeDpi(HWND hwnd, UINT dpi, POINT at, int size_error) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    RECT r = forms::windowRectForClient(MulDiv(642, static_cast<int>(dpi), 96),
                                        MulDiv(351, static_cast<int>(dpi), 96), style, ex, dpi);
    OffsetRect(&r, at.x - r.left, at.y - r.top);
    r.right += size_error;
    r.bottom += size_error;
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
}

void expectLaidOutAt(const Scaled& s, UINT dpi, POINT at, const char* step) {
    const auto scaled = [dpi](int px) { return MulDiv(px, static_cast<int>(dpi), 96); };
    HWND hwnd = hwndOf(s.form);
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, scaled(642)) << step;
    EXPECT_EQ(client.bottom, scaled(351)) << step;
    RECT window;
    GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.left, at.x) << step;
    EXPECT_EQ(window.top, at.y) << step;

    struct Child {
        const char* name;
        HWND hwnd;
        forms::Rect bounds;
    };
    for (const Child& c : {Child{"tabs", hwndOf(s.tabs), {8, 8, 625, 313}},
                           Child{"title", hwndOf(s.title), {8, 40, 609, 20}},
                           Child{"button", hwndOf(s.button), {344, 264, 273, 25}},
                           Child{"status", hwndOf(s.status), {576, 328, 57, 17}}}) {
        const RECT r = placeOf(c.hwnd);
        EXPECT_EQ(r.left, scaled(c.bounds.left)) << step << " " << c.name;
        EXPECT_EQ(r.top, scaled(c.bounds.top)) << step << " " << c.name;
        EXPECT_EQ(r.right - r.left, scaled(c.bounds.width)) << step << " " << c.name;
        EXPECT_EQ(r.bottom - r.top, scaled(c.bounds.height)) << step << " " << c.name;
    }
    // Nothing of the page lies beyond the client area: the right border is not cut off.
    const RECT tabs = placeOf(hwndOf(s.tabs));
    EXPECT_LE(tabs.right, client.right) << step;
    EXPECT_LE(tabs.bottom, client.bottom) << step;
    EXPECT_EQ(fontHeight(hwndOf(s.tabs)), -scaled(11)) << step;
    EXPECT_EQ(fontHeight(hwndOf(s.title)), -scaled(16)) << step;
}

TEST(Win32Dpi, EverySequenceOfChangesGivesTheSizeOfTheLastDpi) {
    const std::vector<std::vector<UINT>> sequences{
        {120, 144, 192, 96},
        {192, 96, 144},
        {144, 144, 120},
        {96, 192, 120, 192, 144},
    };
    for (const auto& sequence : sequences) {
        Scaled s;
        POINT at{40, 30};
        std::string step;
        for (const UINT dpi : sequence) {
            step += std::to_string(dpi) + " ";
            changeDpi(hwndOf(s.form), dpi, at, 0);
            expectLaidOutAt(s, dpi, at, step.c_str());
            at.x += 17;
            at.y += 11;
        }
    }
}

// A suggested rectangle a few pixels off: the position is taken, the size comes from the table.
TEST(Win32Dpi, ASuggestedSizeThatIsOffIsCorrected) {
    for (const int error : {-7, 5}) {
        Scaled s;
        const POINT at{60, 50};
        changeDpi(hwndOf(s.form), 144, at, error);
        expectLaidOutAt(s, 144, at, error < 0 ? "smaller" : "larger");
    }
}

} // namespace
