#include "forms/win32/backend.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace forms {

namespace {

constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;

bool shiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

// The keyboard's request for the context menu: the Menu key, or Shift+F10.
bool isContextMenuKey(WPARAM key) {
    return key == VK_APPS || (key == VK_F10 && shiftDown());
}

bool isPrintable(char32_t c) {
    return c >= 0x20 && !(c >= 0x7f && c < 0xa0);
}

// The work area of the monitor a rectangle lies most on: a window is moved inside it whole.
RECT keptInside(RECT r, HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) {
        return r;
    }
    const RECT& area = info.rcWork;
    const LONG width = r.right - r.left;
    const LONG height = r.bottom - r.top;
    LONG left = std::min(r.left, area.right - width);
    LONG top = std::min(r.top, area.bottom - height);
    left = std::max(left, area.left);
    top = std::max(top, area.top);
    return {left, top, left + width, top + height};
}

RECT centredIn(const RECT& outer, LONG width, LONG height) {
    const LONG left = outer.left + (outer.right - outer.left - width) / 2;
    const LONG top = outer.top + (outer.bottom - outer.top - height) / 2;
    return {left, top, left + width, top + height};
}

void clickButton(ControlImpl* button) {
    if (button != nullptr && button->clicked) {
        button->clicked();
    }
}

void deliverChar(FormImpl& f, WPARAM unit) {
    const auto c = static_cast<wchar_t>(unit);
    if (IS_HIGH_SURROGATE(c)) {
        f.high_surrogate = c;
        return;
    }
    char32_t character = c;
    if (IS_LOW_SURROGATE(c) && f.high_surrogate != 0) {
        character = 0x10000 + ((static_cast<char32_t>(f.high_surrogate) - 0xD800) << 10) +
                    (static_cast<char32_t>(c) - 0xDC00);
    }
    f.high_surrogate = 0;
    if (isPrintable(character) && f.form->onKeyPress) {
        f.form->onKeyPress(character);
    }
}

// Keys that reach the form's own window: every key of a form without focusable controls.
LRESULT keyDown(FormImpl& f, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Form& form = *f.form;
    const int key = static_cast<int>(wparam);
    if (form.onKeyDown) {
        form.onKeyDown(key);
    }
    if (isContextMenuKey(wparam)) {
        if (form.onContextMenu) {
            form.onContextMenu(ContextSource::Keyboard, f.clientToScreen({0, 0}));
        }
        return 0;
    }
    if (key == VK_ESCAPE) {
        clickButton(f.cancelButton());
    }
    // Alt+F4, Alt+Space and F10 go on to the system: the close box's way and the window menu.
    if (message == WM_SYSKEYDOWN) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return 0;
}

void contextMenu(FormImpl& f, LPARAM lparam) {
    Form& form = *f.form;
    if (!form.onContextMenu) {
        return;
    }
    if (lparam == -1) {
        form.onContextMenu(ContextSource::Keyboard, f.clientToScreen({0, 0}));
        return;
    }
    const Point at{unscaleFrom(GET_X_LPARAM(lparam), f.dpi),
                   unscaleFrom(GET_Y_LPARAM(lparam), f.dpi)};
    form.onContextMenu(ContextSource::Mouse, at);
}

// The close box, Alt+F4, Form::close(): the close query decides; a closed form is hidden.
void closeRequested(FormImpl& f, HWND hwnd) {
    if (f.form->onCloseQuery && !f.form->onCloseQuery()) {
        return;
    }
    f.endModal(); // the owner is enabled again first, so that it becomes the active window
    ShowWindow(hwnd, SW_HIDE);
    if (f.is_main) {
        PostQuitMessage(0);
    }
}

void activated(FormImpl& f, HWND hwnd, WPARAM wparam) {
    if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && focus != hwnd && IsChild(hwnd, focus)) {
            f.focus = focus;
        }
        return;
    }
    f.restoreFocus();
}

void dpiChanged(FormImpl& f, HWND hwnd, WPARAM wparam, LPARAM lparam) {
    f.dpi = HIWORD(wparam);
    f.relayout();
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    f.applyClientSize();
}

std::unordered_map<HWND, FormImpl*>& formWindows() {
    static std::unordered_map<HWND, FormImpl*> windows;
    return windows;
}

} // namespace

FormImpl* formOf(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    const auto& windows = formWindows();
    const auto found = windows.find(hwnd);
    return found != windows.end() ? found->second : nullptr;
}

std::vector<FormImpl*>& allForms() {
    static std::vector<FormImpl*> forms;
    return forms;
}

LRESULT forwardedToForm(FormImpl& f, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: {
        if (lparam == 0) { // from the dialog keys: IDOK, IDCANCEL
            if (LOWORD(wparam) == IDCANCEL) {
                clickButton(f.cancelButton());
            } else if (LOWORD(wparam) == IDOK) {
                clickButton(f.defaultButton());
            }
            return 0;
        }
        ControlImpl* c = controlOf(reinterpret_cast<HWND>(lparam));
        if (c != nullptr && c->kind == ControlKind::Button && HIWORD(wparam) == BN_CLICKED) {
            clickButton(c);
        }
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        ControlImpl* c = controlOf(header->hwndFrom);
        if (c != nullptr && c->kind == ControlKind::TabControl && header->code == TCN_SELCHANGE &&
            c->changed) {
            c->changed();
        }
        return 0;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        const ControlImpl* c = controlOf(item->hwndItem);
        if (c != nullptr && c->kind == ControlKind::Label) {
            drawLabel(*c, *item);
        } else if (c != nullptr && c->kind == ControlKind::SpeedButton) {
            drawSpeedButton(*c, *item);
        }
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        const ControlImpl* c = controlOf(reinterpret_cast<HWND>(lparam));
        if (c != nullptr && c->kind == ControlKind::Memo) {
            auto dc = reinterpret_cast<HDC>(wparam);
            SetBkColor(dc, colorRef(c->color));
            SetTextColor(dc, colorRef(c->text_color));
            return reinterpret_cast<LRESULT>(brushFor(c->color));
        }
        break;
    }
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(brushFor(f.client.color));
    default:
        break;
    }
    return DefWindowProcW(f.client.hwnd, message, wparam, lparam);
}

LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        formWindows()[hwnd] = static_cast<FormImpl*>(create->lpCreateParams);
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    FormImpl* f = formOf(hwnd);
    if (f == nullptr || f->form == nullptr) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        return forwardedToForm(*f, message, wparam, lparam);
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wparam), &r, brushFor(f->client.color));
        return 1;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return keyDown(*f, hwnd, message, wparam, lparam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The menu has opened at the key's press already.
        if (isContextMenuKey(wparam)) {
            return 0;
        }
        break;
    case WM_CHAR:
        deliverChar(*f, wparam);
        return 0;
    case WM_SYSCHAR:
        // Alt+letter types the letter (accelerators work with Alt); only Alt+Space opens the
        // window menu. The system's handling would beep for a menu bar the form does not have.
        if (wparam == VK_SPACE) {
            break;
        }
        deliverChar(*f, wparam);
        return 0;
    case WM_CONTEXTMENU:
        contextMenu(*f, lparam);
        return 0;
    case WM_CLOSE:
        closeRequested(*f, hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        // Logging off or shutting down asks the main form as its close box would; the answer
        // is yes.
        if (f->is_main && IsWindowVisible(hwnd) && f->form->onCloseQuery) {
            f->form->onCloseQuery();
        }
        return TRUE;
    case WM_ENDSESSION:
        if (wparam != 0 && f->is_main) {
            ShowWindow(hwnd, SW_HIDE);
            PostQuitMessage(0);
        }
        return 0;
    case WM_ACTIVATE:
        activated(*f, hwnd, wparam);
        return 0;
    case WM_SETFOCUS:
        if (!f->ownsEveryKey()) {
            f->restoreFocus();
        }
        return 0;
    case DM_GETDEFID:
        if (const ControlImpl* button = f->defaultButton()) {
            return MAKELRESULT(GetDlgCtrlID(button->hwnd), DC_HASDEFID);
        }
        return 0;
    case WM_DPICHANGED:
        dpiChanged(*f, hwnd, wparam, lparam);
        return 0;
    case WM_GETMINMAXINFO:
        DefWindowProcW(hwnd, message, wparam, lparam);
        f->allowFullSize(*reinterpret_cast<MINMAXINFO*>(lparam));
        return 0;
    case kMsgPopup:
        trackPopup(lparam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pressedWindowless(f->client, message, lparam)) {
            return 0;
        }
        break;
    case WM_PAINT:
        if (hasWindowless(f->client)) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            drawWindowless(f->client, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        break;
    case kMsgDrawn:
        f->giveWindows();
        addWaitingTools();
        return 0;
    case WM_NCDESTROY:
        formWindows().erase(hwnd);
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

DWORD FormImpl::style() const {
    return (dialog_frame ? kDialogStyle : kWindowStyle) | WS_CLIPCHILDREN;
}

// A fixed dialog frame has no icon in its caption (WS_EX_DLGMODALFRAME).
DWORD FormImpl::exStyle() const {
    DWORD ex = WS_EX_CONTROLPARENT;
    if (dialog_frame) {
        ex |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    }
    if (stay_on_top) {
        ex |= WS_EX_TOPMOST;
    }
    return ex;
}

void FormImpl::applyFrame() {
    HWND hwnd = client.hwnd;
    const bool shown = IsWindowVisible(hwnd) != 0;
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style() | (shown ? WS_VISIBLE : 0)));
    const auto ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                      static_cast<LONG_PTR>((exStyle() & ~static_cast<DWORD>(WS_EX_TOPMOST)) |
                                            (ex & WS_EX_TOPMOST)));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (shown_once) {
        applyClientSize();
    } else {
        size_pending = true;
    }
}

// The frame is measured on the window as it stands rather than computed for the dpi: Wine draws
// the caption and borders at the system's size whatever the window's dpi, and a computed frame
// left the client area a caption's difference too tall or too short after a change of dpi.
SIZE FormImpl::windowSizeForClient() const {
    RECT window{};
    RECT inner{};
    GetWindowRect(client.hwnd, &window);
    GetClientRect(client.hwnd, &inner);
    const LONG frame_width = (window.right - window.left) - inner.right;
    const LONG frame_height = (window.bottom - window.top) - inner.bottom;
    return {scaleTo(client_width, dpi) + frame_width, scaleTo(client_height, dpi) + frame_height};
}

void FormImpl::applyClientSize() {
    const SIZE size = windowSizeForClient();
    SetWindowPos(client.hwnd, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    size_pending = false;
}

// One move for what waits for the showing (the size, the place among the other windows) and,
// given, the new position.
void FormImpl::applyPending(const POINT* at) {
    if (at == nullptr && !size_pending && !z_order_pending) {
        return;
    }
    UINT flags = SWP_NOACTIVATE | (at == nullptr ? SWP_NOMOVE : 0);
    SIZE size{};
    if (size_pending) {
        size = windowSizeForClient();
    } else {
        flags |= SWP_NOSIZE;
    }
    HWND after = nullptr;
    if (z_order_pending) {
        after = stay_on_top ? HWND_TOPMOST : HWND_NOTOPMOST;
    } else {
        flags |= SWP_NOZORDER;
    }
    size_pending = false;
    z_order_pending = false;
    SetWindowPos(client.hwnd, after, at != nullptr ? at->x : 0, at != nullptr ? at->y : 0, size.cx,
                 size.cy, flags);
}

// The window is as large as its table says at its dpi, even where that is larger than the
// screen: squeezed by the screen's size it would cut off its right and bottom controls.
void FormImpl::allowFullSize(MINMAXINFO& limits) const {
    const SIZE size = windowSizeForClient();
    limits.ptMaxTrackSize.x = std::max(limits.ptMaxTrackSize.x, size.cx);
    limits.ptMaxTrackSize.y = std::max(limits.ptMaxTrackSize.y, size.cy);
}

// Where the form shows: centred on the primary screen at its first showing, at its fixed
// point, or centred over its owner at every showing; never partly off its monitor.
void FormImpl::placeForShow() {
    HWND hwnd = client.hwnd;
    RECT r;
    GetWindowRect(hwnd, &r);
    LONG width = r.right - r.left;
    LONG height = r.bottom - r.top;
    if (size_pending) {
        const SIZE size = windowSizeForClient();
        width = size.cx;
        height = size.cy;
    }
    HMONITOR monitor = nullptr;
    switch (placement) {
    case Placement::Default:
        applyPending();
        return;
    case Placement::Centered: {
        if (placed) {
            applyPending();
            return;
        }
        monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        GetMonitorInfoW(monitor, &info);
        r = centredIn(info.rcWork, width, height);
        break;
    }
    case Placement::Position: {
        const POINT p{scaleTo(position.x, dpi), scaleTo(position.y, dpi)};
        monitor = MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST);
        r = {p.x, p.y, p.x + width, p.y + height};
        break;
    }
    case Placement::CenteredOver: {
        HWND owner = centered_over != nullptr ? centered_over->impl().client.hwnd : nullptr;
        if (owner == nullptr) {
            applyPending();
            return;
        }
        RECT outer;
        GetWindowRect(owner, &outer);
        monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
        r = centredIn(outer, width, height);
        break;
    }
    }
    placed = true;
    r = keptInside(r, monitor);
    const POINT at{r.left, r.top};
    applyPending(&at);
}

void FormImpl::giveWindows() {
    drawn = true;
    for (ControlImpl* c : controls) {
        giveWindow(*c);
    }
}

void FormImpl::relayout() {
    for (ControlImpl* c : controls) {
        c->applyFont();
        c->place();
        if (c->kind == ControlKind::TabControl) {
            applyTabMetrics(*c);
        }
    }
}

bool FormImpl::ownsEveryKey() const {
    for (const ControlImpl* c : controls) {
        if (c->hwnd == nullptr) {
            continue;
        }
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(c->hwnd, GWL_STYLE));
        const bool shown = c->visible && (c->parent == nullptr || c->parent->visible);
        if ((style & WS_TABSTOP) != 0 && shown && IsWindowEnabled(c->hwnd)) {
            return false;
        }
    }
    return true;
}

ControlImpl* FormImpl::cancelButton() const {
    for (ControlImpl* c : controls) {
        if (c->kind == ControlKind::Button && c->cancel && c->visible) {
            return c;
        }
    }
    return nullptr;
}

// The focused push button, else the first one: Enter presses it.
ControlImpl* FormImpl::defaultButton() const {
    ControlImpl* focused = controlOf(GetFocus());
    if (focused != nullptr && focused->form == this && focused->kind == ControlKind::Button) {
        return focused;
    }
    for (ControlImpl* c : controls) {
        if (c->kind == ControlKind::Button && c->visible) {
            return c;
        }
    }
    return nullptr;
}

ControlImpl* FormImpl::focusableTabControl() const {
    for (ControlImpl* c : controls) {
        if (c->kind == ControlKind::TabControl && c->focusable && c->visible) {
            return c;
        }
    }
    return nullptr;
}

void FormImpl::restoreFocus() {
    HWND hwnd = client.hwnd;
    if (ownsEveryKey()) {
        SetFocus(hwnd);
        return;
    }
    if (focus != nullptr && IsWindow(focus) && IsChild(hwnd, focus) && IsWindowVisible(focus) &&
        IsWindowEnabled(focus)) {
        SetFocus(focus);
        return;
    }
    if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) {
        SetFocus(first);
    }
}

void FormImpl::endModal() {
    if (!modal) {
        return;
    }
    modal = false;
    for (HWND w : disabled) {
        if (IsWindow(w)) {
            EnableWindow(w, TRUE);
        }
    }
    disabled.clear();
}

Point FormImpl::clientToScreen(Point p) const {
    POINT at{scaleTo(p.x, dpi), scaleTo(p.y, dpi)};
    ClientToScreen(client.hwnd, &at);
    return {unscaleFrom(at.x, dpi), unscaleFrom(at.y, dpi)};
}

Form::Form() : impl_(std::make_unique<FormImpl>()) {
    registerClasses();
    FormImpl& f = *impl_;
    f.form = this;
    f.client.form = &f;
    f.client.kind = ControlKind::Client;
    HWND hwnd =
        CreateWindowExW(f.exStyle(), kFormClass, L"", f.style(), CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, moduleInstance(), &f);
    // Under Wine without a display "no driver could be loaded": nothing can be shown, and a
    // program that went on would end as if closed, with 0.
    if (hwnd == nullptr) {
        char reason[64];
        std::snprintf(reason, sizeof reason, "the window cannot be created (Windows error %lu)",
                      GetLastError());
        cannotShowWindow(reason);
    }
    f.client.hwnd = hwnd;
    f.dpi = windowDpi(hwnd);
    allForms().push_back(&f);
}

Form::~Form() {
    auto& forms = allForms();
    forms.erase(std::remove(forms.begin(), forms.end(), impl_.get()), forms.end());
    impl_->endModal();
    if (impl_->client.hwnd != nullptr && IsWindow(impl_->client.hwnd)) {
        DestroyWindow(impl_->client.hwnd);
    }
}

void Form::setCaption(const std::string& text) {
    impl_->caption = text;
    SetWindowTextW(impl_->client.hwnd, toWide(text).c_str());
}

std::string Form::caption() const {
    return impl_->caption;
}

void Form::setClientSize(int width, int height) {
    impl_->client_width = width;
    impl_->client_height = height;
    impl_->client.bounds.width = width;
    impl_->client.bounds.height = height;
    if (impl_->shown_once) {
        impl_->applyClientSize();
    } else {
        impl_->size_pending = true;
    }
}

void Form::setCentered() {
    impl_->placement = FormImpl::Placement::Centered;
}

void Form::setPosition(Point screen) {
    impl_->placement = FormImpl::Placement::Position;
    impl_->position = screen;
    if (IsWindowVisible(impl_->client.hwnd)) {
        impl_->placeForShow();
    }
}

void Form::setCenteredOver(const Form& owner) {
    impl_->placement = FormImpl::Placement::CenteredOver;
    impl_->centered_over = &owner;
}

void Form::setFixedDialogFrame() {
    impl_->dialog_frame = true;
    impl_->applyFrame();
}

void Form::setColor(Color background) {
    impl_->client.color = background;
    if (isVisible()) {
        InvalidateRect(impl_->client.hwnd, nullptr, TRUE);
    }
}

void Form::setFont(const Font& font) {
    impl_->font = font;
    for (ControlImpl* c : impl_->controls) {
        if (!c->font) {
            c->applyFont();
        }
    }
}

// SWP_NOMOVE | SWP_NOSIZE: the window stays where it stands.
void Form::setStayOnTop(bool on_top) {
    impl_->stay_on_top = on_top;
    if (!impl_->shown_once) {
        impl_->z_order_pending = true;
        return;
    }
    SetWindowPos(impl_->client.hwnd, on_top ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Form::stayOnTop() const {
    return impl_->stay_on_top;
}

// An icon resource of the program (in WinKvor.exe); a program without one keeps the default.
// The program's own icon is the form's from its creation.
void Form::setIcon(const std::string& resource) {
    const std::wstring name = toWide(resource);
    if (!impl_->own_icon && isProgramIcon(name)) {
        return;
    }
    HWND hwnd = impl_->client.hwnd;
    impl_->own_icon = true;
    if (HICON big = iconResource(name, false)) {
        SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    }
    if (HICON small = iconResource(name, true)) {
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

void Form::show() {
    FormImpl& f = *impl_;
    HWND hwnd = f.client.hwnd;
    f.placeForShow();
    f.shown_once = true;
    ShowWindow(hwnd, SW_SHOW);
    if (onShow) {
        onShow();
    }
    SetForegroundWindow(hwnd);
    if (GetActiveWindow() == hwnd) {
        f.restoreFocus();
    }
    // The push button Enter presses looks like it.
    if (ControlImpl* button = f.defaultButton()) {
        SendMessageW(button->hwnd, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    // Its controls get their windows and its hints become tools once it has been drawn: the
    // message comes after the first paint of Application::run and before the user can point at
    // anything.
    if (!f.drawn || toolsWaiting()) {
        PostMessageW(hwnd, kMsgDrawn, 0, 0);
    }
}

namespace {

// The window a modal form belongs to: the active form, or any other shown one.
HWND ownerFor(const FormImpl& modal) {
    HWND active = GetActiveWindow();
    if (active != nullptr && active != modal.client.hwnd && formOf(active) != nullptr) {
        return active;
    }
    for (const FormImpl* f : allForms()) {
        if (f != &modal && IsWindowVisible(f->client.hwnd)) {
            return f->client.hwnd;
        }
    }
    return nullptr;
}

} // namespace

// The other forms are disabled while it is shown. It is owned by the form it belongs to only
// while it is shown: under Wine a window that owns another top-level window did not always
// stay on top.
void Form::showModal() {
    FormImpl& f = *impl_;
    HWND hwnd = f.client.hwnd;
    if (IsWindowVisible(hwnd)) {
        return;
    }
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerFor(f)));
    f.modal = true;
    for (FormImpl* other : allForms()) {
        HWND w = other->client.hwnd;
        if (other != &f && IsWindowVisible(w) && IsWindowEnabled(w)) {
            EnableWindow(w, FALSE);
            f.disabled.push_back(w);
        }
    }
    show();
    MSG msg;
    while (f.modal && IsWindowVisible(hwnd)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
            break;
        }
        if (!preTranslate(msg)) {
            dispatch(msg);
        }
    }
    f.endModal();
    if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
    }
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, 0);
}

void Form::close() {
    SendMessageW(impl_->client.hwnd, WM_CLOSE, 0, 0);
}

bool Form::isVisible() const {
    return IsWindowVisible(impl_->client.hwnd) != 0;
}

Point Form::clientToScreen(Point client) const {
    return impl_->clientToScreen(client);
}

ControlImpl& Form::containerImpl() const {
    return impl_->client;
}

// Asked for its window, a form not yet shown gets the size and place in the z-order it was given.
void* Form::nativeHandle() const {
    impl_->applyPending();
    return impl_->client.hwnd;
}

namespace {

HWND g_tooltip = nullptr;
std::vector<ControlImpl*> g_waiting_tools; // hints set while no form was on the screen

void removeWaiting(ControlImpl& control) {
    g_waiting_tools.erase(std::remove(g_waiting_tools.begin(), g_waiting_tools.end(), &control),
                          g_waiting_tools.end());
}

bool makeTooltip() {
    if (g_tooltip == nullptr) {
        g_tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                    moduleInstance(), nullptr);
    }
    return g_tooltip != nullptr;
}

// The control's tool as its hint says: added, changed or removed.
void syncTool(ControlImpl& control) {
    if (control.hwnd == nullptr || (control.hint.empty() && !control.tool_added) ||
        !makeTooltip()) {
        return;
    }
    std::wstring wide = toWide(control.hint);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control.parentHwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(control.hwnd);
    tool.lpszText = wide.data();
    if (control.hint.empty()) {
        SendMessageW(g_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        control.tool_added = false;
    } else if (control.tool_added) {
        SendMessageW(g_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        control.tool_added =
            SendMessageW(g_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
    }
}

} // namespace

bool toolsWaiting() {
    return !g_waiting_tools.empty();
}

void updateTool(ControlImpl& control) {
    removeWaiting(control);
    if (!control.hint.empty() &&
        (control.hwnd == nullptr || (g_tooltip == nullptr && !control.onScreen()))) {
        g_waiting_tools.push_back(&control);
        return;
    }
    syncTool(control);
}

void addWaitingTools() {
    const std::vector<ControlImpl*> waiting = std::move(g_waiting_tools);
    g_waiting_tools.clear();
    for (ControlImpl* control : waiting) {
        if (control->hwnd == nullptr) {
            g_waiting_tools.push_back(control); // its form has not been drawn yet
        } else {
            syncTool(*control);
        }
    }
}

void forgetTool(ControlImpl& control) {
    removeWaiting(control);
    if (control.tool_added) {
        control.hint.clear();
        syncTool(control);
    }
}

} // namespace forms
