// The baselines of the Wine start-up benchmark, built by bench/wine_startup_bench.sh:
//   - a bare Win32 window of WinKvor's client size (register a class, create, show), nothing else;
//   - WITH_COMMON_CONTROLS: the same window that also loads the common controls as WinKvor does
//     (with its manifest);
//   - WITH_CONTROLS (implies WITH_COMMON_CONTROLS): the main window's controls as plain Win32
//     builds them most directly: each child window created once, with its place, text and font,
//     in the order that needs no z-order change, the tabs inserted with their final padding, the
//     labels and buttons drawn by the window. It shows what WinKvor's 31 named child windows
//     cost under Wine by themselves, without the program's own work (menu file, state, toolkit).

#include <windows.h>
#ifdef WITH_CONTROLS
#ifndef WITH_COMMON_CONTROLS
#define WITH_COMMON_CONTROLS
#endif
#include "window_pixels/main_window_pixels.h"

#include <string>
#endif
#ifdef WITH_COMMON_CONTROLS
#include <commctrl.h>
#endif

namespace {

#ifdef WITH_CONTROLS
void drawItem(const DRAWITEMSTRUCT& item) {
    wchar_t text[64];
    const int length = GetWindowTextW(item.hwndItem, text, 64);
    RECT r = item.rcItem;
    if (item.CtlType == ODT_BUTTON) {
        DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
    } else {
        FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(item.hDC, TRANSPARENT);
    DrawTextW(item.hDC, text, length, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

WNDPROC g_tab_proc = nullptr; // the tab control's own

// The tab control's labels and buttons are its children: it draws them.
LRESULT CALLBACK tabProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DRAWITEM) {
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    }
    return CallWindowProcW(g_tab_proc, hwnd, message, wparam, lparam);
}

HFONT font(const wchar_t* face, int height, bool bold) {
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                       0, 0, face);
}

HWND child(HWND parent, const wchar_t* window_class, DWORD style, forms::Rect r,
           const std::wstring& text, HFONT f) {
    HWND hwnd = CreateWindowExW(
        0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, r.left,
        r.top, r.width, r.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
    return hwnd;
}

// Children are linked below their older siblings: the ones that lie on top are made first.
void createControls(HWND form) {
    HFONT window_font = font(L"MS Sans Serif", 11, false);
    HFONT title_font = font(L"MS Sans Serif", 16, true);
    HFONT number_font = font(L"MS Sans Serif", 11, true);
    HFONT label_font = font(L"Courier New", 11, false);
    const DWORD label = SS_OWNERDRAW | SS_NOTIFY;
    const DWORD button = BS_OWNERDRAW;
    child(form, L"BUTTON", button, winkvor::main_pixels::kNextButton, L"---->", window_font);
    child(form, L"BUTTON", button, winkvor::main_pixels::kPreviousButton, L"<----", window_font);
    child(form, L"BUTTON", button, winkvor::main_pixels::kCloseButton, L">ESC<", window_font);
    child(form, L"BUTTON", button, winkvor::main_pixels::kMenuButton, L"O", window_font);
    child(form, L"BUTTON", button, winkvor::main_pixels::kHelpButton, L"?", window_font);
    child(form, L"STATIC", label, winkvor::main_pixels::kStatusBarRight, L"Statusleiste",
          window_font);
    child(form, L"STATIC", label, winkvor::main_pixels::kStatusBarLeft, L"Statusleiste",
          window_font);
    child(form, L"STATIC", label, winkvor::main_pixels::kStatusField, L"Errorlevel 1", label_font);
    HWND tabs = CreateWindowExW(
        WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"",
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TCS_FOCUSNEVER,
        winkvor::main_pixels::kTabControl.left, winkvor::main_pixels::kTabControl.top,
        winkvor::main_pixels::kTabControl.width, winkvor::main_pixels::kTabControl.height, form,
        nullptr, GetModuleHandleW(nullptr), nullptr);
    g_tab_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tabs, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tabProc)));
    SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(window_font), FALSE);
    SendMessageW(tabs, TCM_SETPADDING, 0, MAKELPARAM(6, 3));
    SendMessageW(tabs, TCM_SETMINTABWIDTH, 0, 8);
    for (int i = 0; i < 20; ++i) {
        std::wstring caption = (i < 9 ? L"0" : L"") + std::to_wstring(i + 1);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }
    for (int k = 10; k >= 1; --k) {
        child(tabs, L"BUTTON", button, winkvor::main_pixels::positionButton(k),
              L"Programm " + std::to_wstring(k), label_font);
    }
    for (int k = 10; k >= 1; --k) {
        child(tabs, L"STATIC", label, winkvor::main_pixels::numberLabel(k), std::to_wstring(k - 1),
              number_font);
    }
    child(tabs, L"STATIC", label, winkvor::main_pixels::kPageTitle, L"Gruppe 1", title_font);
}
#endif

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
#ifdef WITH_CONTROLS
    if (message == WM_DRAWITEM) {
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    }
#endif
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareWindow";
    RegisterClassExW(&wc);
#ifdef WITH_COMMON_CONTROLS
    INITCOMMONCONTROLSEX controls{sizeof(controls),
                                  ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
#endif
#ifdef WITH_CONTROLS
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
#else
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
#endif
    RECT r{0, 0, 642, 351};
    AdjustWindowRectEx(&r, style, FALSE, 0);
    HWND hwnd =
        CreateWindowExW(0, L"BareWindow", L"Bare window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
#ifdef WITH_CONTROLS
    createControls(hwnd);
#endif
    ShowWindow(hwnd, SW_SHOW);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
