#include "forms/win32/backend.h"

#include <commctrl.h>

namespace forms {

namespace {

std::unique_ptr<ControlImpl> makeTabControl(Container& parent) {
    auto impl = newControl(parent, ControlKind::TabControl);
    // Its controls are its own children; WS_EX_CONTROLPARENT takes them into the form's
    // Tab order.
    HWND hwnd =
        CreateWindowExW(WS_EX_CONTROLPARENT, WC_TABCONTROLW, L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0,
                        0, 0, 0, impl->parentHwnd(), nullptr, moduleInstance(), nullptr);
    attachControl(*impl, hwnd);
    raiseOverEarlierSiblings(*impl);
    subclassControl(*impl, tabControlProc);
    impl->applyFont();
    return impl;
}

} // namespace

// The tab control holds controls of its own, whose notifications and drawing requests reach it
// as their parent: they go on to the form, which handles them for all its controls.
LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ControlImpl* tabs = controlOf(hwnd);
    if (tabs == nullptr) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (tabs->form != nullptr) {
            return forwardedToForm(*tabs->form, message, wparam, lparam);
        }
        break;
    case WM_NOTIFY: {
        // Its own notifications (TCN_SELCHANGE) go to its parent; the children's come here.
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header->hwndFrom != hwnd && tabs->form != nullptr) {
            return forwardedToForm(*tabs->form, message, wparam, lparam);
        }
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pressedWindowless(*tabs, message, lparam)) {
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_PAINT:
        if (tabs->form != nullptr) {
            // The page in the window's own colour, not the control's lighter pane, so that the
            // opaque labels on it do not stand out as patches; the control draws its tabs and
            // frame around it.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, brushFor(tabs->form->client.color));
            RECT page = r;
            SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
            ExcludeClipRect(dc, page.left, page.top, page.right, page.bottom);
            callNative(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            SelectClipRgn(dc, nullptr);
            drawWindowless(*tabs, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    default:
        break;
    }
    return callNative(hwnd, message, wparam, lparam);
}

// Room beside a caption as the window tables were drawn with: "01" .. "20" fit one row of 625
// pixels.
void applyTabMetrics(ControlImpl& tabs) {
    const UINT d = tabs.dpi();
    SendMessageW(tabs.hwnd, TCM_SETPADDING, 0, MAKELPARAM(scaleTo(6, d), scaleTo(3, d)));
    SendMessageW(tabs.hwnd, TCM_SETMINTABWIDTH, 0, scaleTo(8, d));
}

TabControl::TabControl(Container& parent) : Control(makeTabControl(parent)) {
    impl_->changed = [this] {
        if (onChange) {
            onChange();
        }
    };
}

void TabControl::setTabs(const std::vector<std::string>& captions) {
    HWND hwnd = impl_->hwnd;
    if (hwnd == nullptr) {
        return;
    }
    // The tabs are measured with the final padding as they are inserted: with the default
    // padding twenty tabs overflow the row, and the control shows and places its scroll arrows
    // for nothing.
    applyTabMetrics(*impl_);
    // A tab control with a visual style asks for the pointer's position after every tab inserted
    // (to highlight the tab under it), about ten requests to the server each under Wine: the
    // tabs are inserted while it has none, and it takes its style again afterwards.
    const auto set_window_theme =
        reinterpret_cast<HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR)>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"uxtheme.dll"), "SetWindowTheme")));
    const bool unstyled = set_window_theme != nullptr && captions.size() > 1 &&
                          set_window_theme(hwnd, L" ", L" ") == S_OK;
    SendMessageW(hwnd, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const std::string& caption : captions) {
        std::wstring text = toWide(caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                     reinterpret_cast<LPARAM>(&item));
    }
    if (unstyled) {
        set_window_theme(hwnd, nullptr, nullptr);
    }
    applyTabMetrics(*impl_);
    SendMessageW(hwnd, TCM_SETCURSEL, 0, 0);
}

int TabControl::tabCount() const {
    return impl_->hwnd != nullptr
               ? static_cast<int>(SendMessageW(impl_->hwnd, TCM_GETITEMCOUNT, 0, 0))
               : 0;
}

int TabControl::tabIndex() const {
    return impl_->hwnd != nullptr ? static_cast<int>(SendMessageW(impl_->hwnd, TCM_GETCURSEL, 0, 0))
                                  : -1;
}

// TCM_SETCURSEL sends no notification: only the user's picks reach onChange.
void TabControl::setTabIndex(int index) {
    if (impl_->hwnd == nullptr || index < 0 || index >= tabCount()) {
        return;
    }
    SendMessageW(impl_->hwnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TabControl::setFocusable(bool focusable) {
    impl_->focusable = focusable;
    HWND hwnd = impl_->hwnd;
    if (hwnd == nullptr) {
        return;
    }
    auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    style = focusable ? ((style | WS_TABSTOP) & ~static_cast<DWORD>(TCS_FOCUSNEVER))
                      : ((style | TCS_FOCUSNEVER) & ~static_cast<DWORD>(WS_TABSTOP));
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
}

} // namespace forms
