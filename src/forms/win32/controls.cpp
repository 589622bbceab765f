/*
 * Creates, places, draws and destroys the controls of a Win32 form and keeps the map from window
 * handle to ControlImpl that the window procedures look up. Labels and speed buttons can start
 * without a window: newControl enters them in the form's list, drawWindowless paints them through
 * their container, and giveWindow makes the real window later. Push buttons and memos have theirs
 * made in the constructor. The setters store the new value in ControlImpl and then update the
 * window or invalidate the container's area. The order of the form's list stands for the stacking:
 * a later control lies on top.
 */
#include "forms/win32/backend.h"

#include "forms/common/handlers.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

namespace forms {

namespace {

// The identifier of the next child window, passed to CreateWindowExW in place of a menu and
// counted up for each.
int g_next_control_id = 100;

// The pointers own nothing: attachControl enters them and detachControl must take them out before
// the ControlImpl goes.
std::unordered_map<HWND, ControlImpl*>& controlWindows() {
    static std::unordered_map<HWND, ControlImpl*> windows;
    return windows;
}

// Drawn by the backend (WM_DRAWITEM), so that its container can draw it as well.
bool drawsItself(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::SpeedButton;
}

// A child window of the given class inside the container, on top of the controls created
// before it (they are drawn over it where they overlap), in the form's font.
std::unique_ptr<ControlImpl> makeControl(Container& parent, ControlKind kind,
                                         const wchar_t* window_class, DWORD style,
                                         DWORD ex_style = 0) {
    auto impl = newControl(parent, kind);
    const auto id = static_cast<INT_PTR>(g_next_control_id++);
    // Made without a size; setBounds gives it its place. The window must be attached before the
    // two steps below, which do nothing while hwnd is null.
    HWND hwnd = CreateWindowExW(
        ex_style, window_class, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
        impl->parentHwnd(), reinterpret_cast<HMENU>(id), moduleInstance(), nullptr);
    attachControl(*impl, hwnd);
    raiseOverEarlierSiblings(*impl);
    impl->applyFont();
    return impl;
}

// A label or speed button: its window is made at once on a form that has been drawn, else
// after the form's first paint (giveWindow).
std::unique_ptr<ControlImpl> makeDrawnControl(Container& parent, ControlKind kind) {
    auto impl = newControl(parent, kind);
    // Without a form there is no first paint to wait for, so the window is tried at once.
    if (impl->form == nullptr || impl->form->drawn) {
        giveWindow(*impl);
    }
    return impl;
}

// Labels and speed buttons draw their captions themselves, so their window text is free to be
// the name a screen reader reads; push buttons show theirs, and a memo's is its content.
std::string screenReaderName(const ControlImpl& c) {
    // A name given by setAccessibleName wins over the caption. For a label with DT_NOPREFIX the
    // "&" is plain text, so "R&D" is read as it stands; without that flag the "&" is a mark and is
    // left out.
    if (!c.accessible_name.empty()) {
        return c.accessible_name;
    }
    if (c.kind == ControlKind::Label) {
        return (c.text_format & DT_NOPREFIX) != 0 ? c.caption : withoutAccelerator(c.caption);
    }
    if (c.kind == ControlKind::SpeedButton) {
        return withoutAccelerator(c.caption);
    }
    // Empty for push buttons and memos, which updateName leaves alone, so their visible text is
    // not wiped.
    return {};
}

UINT horizontalFormat(Align a) {
    switch (a) {
    case Align::Center:
        return DT_CENTER;
    case Align::Right:
        return DT_RIGHT;
    case Align::Left:
        break;
    }
    return DT_LEFT;
}

void setPressed(ControlImpl& button, bool pressed) {
    // Mouse moves during a press arrive in numbers; only a change of state costs a redraw.
    if (button.pressed != pressed) {
        button.pressed = pressed;
        InvalidateRect(button.hwnd, nullptr, FALSE);
    }
}

bool pointInside(HWND hwnd, LPARAM lparam) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The coordinates are signed: while the mouse is captured, a pointer 5 pixels left of the
    // window arrives as 0xFFFB, which must read as -5 and not 65531.
    const POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    return PtInRect(&r, p) != 0;
}

// A caption wider than the button (the long error message in a face wider than the
// original) is drawn in a narrower font rather than cut off at both ends. A raster face cannot
// be narrowed, so the narrow font is asked of the TrueType faces.
int textWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// Gives null when the text fits, else a new font which the caller must delete once it is no longer
// selected. The font must already be selected into dc, because the width and the metrics are taken
// from there.
HFONT condensedFont(HDC dc, HFONT font, const std::wstring& text, int available) {
    int width = textWidth(dc, text);
    if (available <= 0 || width <= available) {
        return nullptr;
    }
    LOGFONTW lf{};
    GetObjectW(font, sizeof(lf), &lf);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    LONG char_width = tm.tmAveCharWidth;
    HFONT narrow = nullptr;
    // Each round scales the character width by available / width, but takes at least 1 off, so
    // that rounding cannot stall it. With a character width of 8, a text of 120 and 90 available,
    // it tries 6; if that still gives 92, the scaling rounds to 6 again and 5 is taken. After four
    // rounds, or at a character width of 1, the text may still be too wide.
    for (int attempt = 0; attempt < 4 && width > available && char_width > 1; ++attempt) {
        char_width =
            std::max<LONG>(1, std::min<LONG>(char_width - 1, MulDiv(char_width, available, width)));
        lf.lfWidth = char_width;
        // The font of the round before was deselected at the end of that round, so it can be
        // deleted here.
        if (narrow != nullptr) {
            DeleteObject(narrow);
        }
        narrow = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, narrow);
        width = textWidth(dc, text);
        SelectObject(dc, old);
    }
    return narrow;
}

// An edit control breaks lines at "\r\n" only. A lone "\n" gets its "\r", and one that has it
// already is left as it is: "a\nb\r\nc" becomes "a\r\nb\r\nc".
std::wstring lineBreaksForEdit(const std::string& text) {
    std::string crlf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            crlf += '\r';
        }
        crlf += text[i];
    }
    return toWide(crlf);
}

} // namespace

std::unique_ptr<ControlImpl> newControl(Container& parent, ControlKind kind) {
    registerClasses();
    auto impl = std::make_unique<ControlImpl>();
    impl->kind = kind;
    impl->parent = &parent.containerImpl();
    impl->form = impl->parent->form;
    // The form's list holds a plain pointer; the returned unique_ptr owns the control, and
    // ~Control takes it off the list.
    if (impl->form != nullptr) {
        impl->form->controls.push_back(impl.get());
    }
    return impl;
}

ControlImpl* controlOf(HWND hwnd) {
    if (hwnd == nullptr) {
        return nullptr;
    }
    const auto& windows = controlWindows();
    const auto found = windows.find(hwnd);
    return found != windows.end() ? found->second : nullptr;
}

void attachControl(ControlImpl& impl, HWND hwnd) {
    impl.hwnd = hwnd;
    // When the window could not be made, hwnd stays null and the control is treated as windowless.
    if (hwnd != nullptr) {
        controlWindows()[hwnd] = &impl;
    }
}

void detachControl(ControlImpl& impl) {
    auto& windows = controlWindows();
    const auto found = windows.find(impl.hwnd);
    // Windows can give the handle of a destroyed window to a new one, so the entry is erased only
    // if it still belongs to this control.
    if (found != windows.end() && found->second == &impl) {
        windows.erase(found);
    }
}

// Call it after attachControl, since proc finds its control through the map, and once per window:
// a second call would store our own procedure as native_proc, and callNative would then call it
// without end.
void subclassControl(ControlImpl& impl, WNDPROC proc) {
    if (impl.hwnd != nullptr) {
        impl.native_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(impl.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    }
}

LRESULT callNative(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const ControlImpl* c = controlOf(hwnd);
    // Also the way for a window that is not in the map or has kept its class's procedure.
    if (c == nullptr || c->native_proc == nullptr) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    return CallWindowProcW(c->native_proc, hwnd, message, wparam, lparam);
}

UINT ControlImpl::dpi() const {
    return form != nullptr ? form->dpi : 96;
}

bool ControlImpl::onScreen() const {
    return form != nullptr && IsWindowVisible(form->client.hwnd) != 0;
}

// A windowless control is drawn anew with its container, whose background fills what it left.
void ControlImpl::invalidate(bool erase) {
    if (!onScreen()) {
        return;
    }
    if (hwnd != nullptr) {
        InvalidateRect(hwnd, nullptr, erase ? TRUE : FALSE);
    } else if (drawsItself(kind) && parentHwnd() != nullptr) {
        // Taken from the present bounds, so a move has to invalidate both before and after they
        // change, as setBounds does.
        const RECT r = pixelRect();
        InvalidateRect(parentHwnd(), &r, TRUE);
    }
}

RECT ControlImpl::pixelRect() const {
    // Left 10 and width 100 at 144 dpi give 15 and 165 as the left and right edges. place scales
    // the same four values, so a control keeps its pixels when it gets its window.
    const UINT d = dpi();
    const int x = scaleTo(bounds.left, d);
    const int y = scaleTo(bounds.top, d);
    return {x, y, x + scaleTo(bounds.width, d), y + scaleTo(bounds.height, d)};
}

void ControlImpl::place() {
    if (hwnd == nullptr) {
        invalidate();
        return;
    }
    const UINT d = dpi();
    // On a hidden form there are no pixels worth keeping: the move neither redraws nor copies the
    // old contents.
    const UINT drawing = onScreen() ? 0 : SWP_NOREDRAW | SWP_NOCOPYBITS;
    SetWindowPos(hwnd, nullptr, scaleTo(bounds.left, d), scaleTo(bounds.top, d),
                 scaleTo(bounds.width, d), scaleTo(bounds.height, d),
                 SWP_NOZORDER | SWP_NOACTIVATE | drawing);
}

// Sent only when it changes: each form font reaches every control, and a control's own font
// follows.
namespace {
// An edit control counts its tab stops in dialog units of its own font: a quarter of the
// font's average character width (of "A".."Z" and "a".."z", as dialog units are measured).
void applyTabStop(ControlImpl& memo) {
    if (memo.hwnd == nullptr || memo.tab_stop <= 0) {
        return;
    }
    HDC dc = GetDC(memo.hwnd);
    if (dc == nullptr) {
        return;
    }
    // A fresh device context has the system font selected, so the memo's own must be put in before
    // measuring.
    const HGDIOBJ old_font =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(memo.hwnd, WM_GETFONT, 0, 0)));
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    const bool measured = GetTextExtentPoint32W(dc, kLetters, 52, &size) && size.cx > 0;
    SelectObject(dc, old_font);
    ReleaseDC(memo.hwnd, dc);
    if (!measured) {
        return;
    }
    // The width of 52 letters divided by 52, rounded to the nearest: 364 / 26 is 14, plus 1 and
    // halved gives 7.
    const int average_width = (size.cx / 26 + 1) / 2;
    const int pixels = scaleTo(memo.tab_stop, memo.dpi());
    // Rounded as well, and at least 1. With an average width of 7, a tab stop of 56 pixels gives
    // (224 + 3) / 7 = 32 units.
    INT units = std::max(1, (pixels * 4 + average_width / 2) / std::max(1, average_width));
    // A single value sets a stop at each multiple of that distance. The edit control does not
    // redraw itself for this message, hence the invalidation after it.
    SendMessageW(memo.hwnd, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&units));
    InvalidateRect(memo.hwnd, nullptr, TRUE);
}
} // namespace

void ControlImpl::applyFont() {
    // The drawing functions look the font up each time, so a windowless control needs only to be
    // redrawn.
    if (hwnd == nullptr) {
        invalidate();
        return;
    }
    if (kind == ControlKind::Client) {
        return;
    }
    const Font& f = font ? *font : (form != nullptr ? form->font : Font{});
    HFONT handle = fontFor(f, dpi());
    // fontFor makes each distinct font once, so equal handles mean the same font at the same size.
    if (handle == applied_font) {
        return;
    }
    applied_font = handle;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(handle), onScreen() ? TRUE : FALSE);
    // The stops are counted in units of the font, so a new font would shift them if they were not
    // worked out again.
    if (kind == ControlKind::Memo && tab_stop > 0) {
        applyTabStop(*this);
    }
}

void ControlImpl::updateName() {
    if (hwnd == nullptr) {
        return;
    }
    std::string name = screenReaderName(*this);
    // Push buttons and memos are left out: setCaption and setText write their window text.
    // window_text remembers the last name, which saves setting the same one twice.
    if ((kind == ControlKind::Label || kind == ControlKind::SpeedButton ||
         kind == ControlKind::TabControl) &&
        name != window_text) {
        window_text = name;
        SetWindowTextW(hwnd, toWide(name).c_str());
    }
}

void raiseOverEarlierSiblings(const ControlImpl& control) {
    if (control.hwnd == nullptr) {
        return;
    }
    // Looks for a sibling in the same container that has a window; windowless ones do not count,
    // as they are painted beneath the child windows anyway. A control without a form is raised in
    // any case.
    const bool first =
        control.form != nullptr &&
        std::none_of(control.form->controls.begin(), control.form->controls.end(),
                     [&control](const ControlImpl* c) {
                         return c != &control && c->parent == control.parent && c->hwnd != nullptr;
                     });
    if (!first) {
        SetWindowPos(control.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

bool hasWindowless(const ControlImpl& container) {
    if (container.form == nullptr) {
        return false;
    }
    // Hidden controls count too, although drawWindowless passes over them: they still lack their
    // window.
    return std::any_of(container.form->controls.begin(), container.form->controls.end(),
                       [&container](const ControlImpl* c) {
                           return c->parent == &container && c->hwnd == nullptr;
                       });
}

void drawWindowless(const ControlImpl& container, HDC dc) {
    if (container.form == nullptr) {
        return;
    }
    // In the order of making, so that a later control paints over an earlier one it overlaps.
    for (const ControlImpl* c : container.form->controls) {
        if (c->parent != &container || c->hwnd != nullptr || !c->visible) {
            continue;
        }
        // Filled in as WM_DRAWITEM would, as far as the two drawing functions read it: they use
        // only the device context and the rectangle.
        DRAWITEMSTRUCT item{};
        item.itemAction = ODA_DRAWENTIRE;
        item.hDC = dc;
        item.rcItem = c->pixelRect();
        if (c->kind == ControlKind::Label) {
            item.CtlType = ODT_STATIC;
            drawLabel(*c, item);
        } else if (c->kind == ControlKind::SpeedButton) {
            item.CtlType = ODT_BUTTON;
            drawSpeedButton(*c, item);
        }
    }
}

void giveWindow(ControlImpl& control) {
    // A second call for the same control does nothing, so callers need not check first.
    if (control.hwnd != nullptr || !drawsItself(control.kind) || control.parentHwnd() == nullptr) {
        return;
    }
    const bool button = control.kind == ControlKind::SpeedButton;
    // Behind the first control made after it that has a window, as if it had been made first.
    HWND behind = HWND_TOP;
    if (control.form != nullptr) {
        const auto& controls = control.form->controls;
        auto later = std::find(controls.begin(), controls.end(), &control);
        if (later != controls.end()) {
            // If A, B and C were made in this order and only C has a window, A goes directly
            // behind C, then B directly behind C as well and so above A: from the top C, B, A.
            // With no later window the control goes to the top.
            later = std::find_if(later + 1, controls.end(), [&control](const ControlImpl* c) {
                return c->parent == control.parent && c->hwnd != nullptr;
            });
        }
        if (later != controls.end()) {
            behind = (*later)->hwnd;
        }
    }
    const RECT r = control.pixelRect();
    // Given at creation and noted in window_text below, so that the next updateName does not send
    // the same name again.
    const std::string name = screenReaderName(control);
    const auto id = static_cast<INT_PTR>(g_next_control_id++);
    HWND hwnd =
        CreateWindowExW(0, button ? L"BUTTON" : L"STATIC", toWide(name).c_str(),
                        WS_CHILD | WS_CLIPSIBLINGS | (control.visible ? WS_VISIBLE : 0) |
                            (button ? DWORD{BS_OWNERDRAW} : DWORD{SS_OWNERDRAW | SS_NOTIFY}),
                        r.left, r.top, r.right - r.left, r.bottom - r.top, control.parentHwnd(),
                        reinterpret_cast<HMENU>(id), moduleInstance(), nullptr);
    // Attached before the font and the procedure are set, since both need the handle. If creation
    // failed, the control stays windowless and its container goes on drawing it.
    attachControl(control, hwnd);
    if (hwnd == nullptr) {
        return;
    }
    control.window_text = name;
    SetWindowPos(hwnd, behind, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    control.applyFont();
    if (button) {
        subclassControl(control, speedButtonProc);
    }
    // The event names a window, so it could not be raised before; the flag is cleared so that it
    // is raised once.
    if (control.accessible_focus_waiting) {
        control.accessible_focus_waiting = false;
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
}

// A press on a speed button that its container still draws: the form's controls get their
// windows now, and the press goes to the button's, which captures the mouse until the release.
bool pressedWindowless(ControlImpl& container, UINT message, LPARAM lparam) {
    if ((message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK) || container.form == nullptr) {
        return false;
    }
    const POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    ControlImpl* hit = nullptr;
    for (ControlImpl* c : container.form->controls) {
        const RECT r = c->pixelRect();
        if (c->parent == &container && c->hwnd == nullptr && c->visible &&
            c->kind == ControlKind::SpeedButton && PtInRect(&r, p) != 0) {
            hit = c; // the last one made lies on top
        }
    }
    if (hit == nullptr) {
        return false;
    }
    container.form->giveWindows();
    // No window could be made: the press counts as not handled here.
    if (hit->hwnd == nullptr) {
        return false;
    }
    const RECT r = hit->pixelRect();
    // From the container's coordinates to the button's: a press at (120, 45) on a button at (100,
    // 40) arrives as (20, 5). Being sent and not posted, it has set the capture by the time this
    // returns.
    SendMessageW(hit->hwnd, message, 0, MAKELPARAM(p.x - r.left, p.y - r.top));
    return true;
}

void drawLabel(const ControlImpl& label, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    // Fills the whole rectangle, so the text can be drawn transparently and nothing of an earlier
    // caption shows through.
    FillRect(dc, &r, brushFor(label.color));
    const Font& f = label.font ? *label.font : label.form->font;
    HGDIOBJ old_font = SelectObject(dc, fontFor(f, label.dpi()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(label.text_color));
    const std::wstring text = toWide(label.caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, label.text_format);
    // The device context is the caller's and gets its font back; the label's comes from fontFor,
    // which keeps it, and must not be deleted.
    SelectObject(dc, old_font);
}

void drawSpeedButton(const ControlImpl& button, const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (button.pressed ? DFCS_PUSHED : 0));
    const Font& f = button.font ? *button.font : button.form->font;
    HFONT font = fontFor(f, button.dpi());
    // Selected before condensedFont is called, which measures with the font in the device context.
    HGDIOBJ old_font = SelectObject(dc, font);
    const std::wstring text = toWide(button.caption);
    // Kept free on both sides: at 96 dpi a button 100 pixels wide leaves 96 for its caption.
    const int edge = scaleTo(2, button.dpi());
    HFONT narrow = condensedFont(dc, font, text, (r.right - r.left) - 2 * edge);
    if (narrow != nullptr) {
        SelectObject(dc, narrow);
    }
    SetBkMode(dc, TRANSPARENT);
    // Without a window there is no enabled state to ask for, and the button is drawn as enabled.
    const bool enabled = button.hwnd == nullptr || IsWindowEnabled(button.hwnd) != 0;
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (button.pressed) {
        OffsetRect(&r, 1, 1);
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The old font goes back first: a font that is still selected must not be deleted.
    SelectObject(dc, old_font);
    if (narrow != nullptr) {
        DeleteObject(narrow);
    }
}

// A speed button presses, clicks and reports the pointer itself, and never calls the button's
// own handling of the left mouse button, which would take the keyboard focus.
LRESULT CALLBACK speedButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    ControlImpl* button = controlOf(hwnd);
    if (button == nullptr) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    // capturing lasts from the press until the release or the loss of the mouse; meanwhile pressed
    // follows whether the pointer is over the button. A release is a click only if both are set.
    switch (message) {
    // The second press of a quick pair arrives as a double click; treated as a plain press, it
    // gives a second click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        button->capturing = true;
        setPressed(*button, true);
        return 0;
    case WM_MOUSEMOVE:
        // Calls entered once per visit. Windows reports the leaving only once per request, so it
        // is asked for again at each entry.
        if (!button->pointer_inside) {
            button->pointer_inside = true;
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            if (button->entered) {
                button->entered();
            }
        }
        // Dragging off the button lets it up and dragging back presses it again.
        if (button->capturing) {
            setPressed(*button, pointInside(hwnd, lparam));
        }
        return 0;
    case WM_MOUSELEAVE:
        button->pointer_inside = false;
        if (button->left) {
            button->left();
        }
        return 0;
    case WM_LBUTTONUP: {
        // The button went down somewhere else, so its release here is no click.
        if (!button->capturing) {
            return 0;
        }
        button->capturing = false;
        // Saved before ReleaseCapture, which sends WM_CAPTURECHANGED to this procedure at once and
        // so clears pressed. The handler runs last, with the button already up and the mouse free.
        const bool click = button->pressed;
        setPressed(*button, false);
        ReleaseCapture();
        if (click && button->clicked) {
            button->clicked();
        }
        return 0;
    }
    // Another window took the mouse during the press: the button comes up without a click.
    case WM_CAPTURECHANGED:
        button->capturing = false;
        setPressed(*button, false);
        return 0;
    case WM_GETDLGCODE:
        // Answers as a static control, so that the dialog keys do not treat it as a push button.
        return DLGC_STATIC;
    default:
        break;
    }
    return callNative(hwnd, message, wparam, lparam);
}

Control::Control(std::unique_ptr<ControlImpl> impl) : impl_(std::move(impl)) {}

Control::~Control() {
    // Must come while the bounds and the form are still known.
    if (impl_->hwnd == nullptr) {
        impl_->invalidate(); // its container drew it
    }
    if (FormImpl* form = impl_->form) {
        auto& list = form->controls;
        list.erase(std::remove(list.begin(), list.end(), impl_.get()), list.end());
        // Otherwise the form would keep the handle of a destroyed window as the place for the
        // focus.
        if (form->focus == impl_->hwnd) {
            form->focus = nullptr;
        }
    }
    forgetTool(*impl_);
    // The object that set the handlers is gone; the window's last messages find none.
    impl_->clicked = nullptr;
    impl_->entered = nullptr;
    impl_->left = nullptr;
    impl_->changed = nullptr;
    // The window may be gone already, since Windows destroys child windows together with their
    // parent.
    if (impl_->hwnd != nullptr && IsWindow(impl_->hwnd)) {
        DestroyWindow(impl_->hwnd);
    }
    // Only after DestroyWindow: the messages it sends still look the control up to reach the
    // class's own procedure.
    detachControl(*impl_);
}

// The bounds are in pixels at 96 dpi and are stored unscaled; place converts them, so they stay
// valid when the dpi changes.
void Control::setBounds(Rect r) {
    if (impl_->hwnd == nullptr) {
        impl_->invalidate(); // where it was drawn
    }
    impl_->bounds = r;
    impl_->place();
}

Rect Control::bounds() const {
    return impl_->bounds;
}

void Control::setVisible(bool visible) {
    impl_->visible = visible;
    if (impl_->hwnd != nullptr) {
        // Shows it without activating it, so the focus stays where it is.
        ShowWindow(impl_->hwnd, visible ? SW_SHOWNA : SW_HIDE);
    } else {
        impl_->invalidate();
    }
}

bool Control::isVisible() const {
    // The control's own flag: it can be true while the form is hidden.
    return impl_->visible;
}

void Control::setFont(const Font& font) {
    // From now on the control no longer follows the form's font.
    impl_->font = font;
    impl_->applyFont();
}

void Control::setColor(Color background) {
    impl_->color = background;
    impl_->invalidate(true);
}

Color Control::color() const {
    return impl_->color;
}

void Control::setTextColor(Color text) {
    impl_->text_color = text;
    impl_->invalidate(true);
}

Color Control::textColor() const {
    return impl_->text_color;
}

void Control::setHint(const std::string& tooltip) {
    impl_->hint = tooltip;
    updateTool(*impl_);
}

std::string Control::hint() const {
    return impl_->hint;
}

void Control::setAccessibleName(const std::string& name) {
    // An empty name brings back the one made from the caption, for a label or speed button.
    impl_->accessible_name = name;
    impl_->updateName();
}

void Control::repaint() {
    // Paints before it returns, where invalidate leaves that to the message queue. For a
    // windowless control only its rectangle of the container is painted.
    if (impl_->hwnd != nullptr) {
        RedrawWindow(impl_->hwnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    } else if (impl_->parentHwnd() != nullptr) {
        const RECT r = impl_->pixelRect();
        RedrawWindow(impl_->parentHwnd(), &r, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

// Asked for its window, a label that has none yet gets it now.
void* Control::nativeHandle() const {
    // The handle can still be null afterwards, when the container has no window or creation
    // failed.
    giveWindow(*impl_);
    return impl_->hwnd;
}

// Drawn by its container (SS_OWNERDRAW): the opaque colour, the caption with or without "&"
// underlines; SS_NOTIFY lets the pointer reach it, for its tooltip.
Label::Label(Container& parent) : Control(makeDrawnControl(parent, ControlKind::Label)) {}

void Label::setCaption(const std::string& text) {
    impl_->caption = text;
    impl_->updateName();
    impl_->invalidate();
}

std::string Label::caption() const {
    return impl_->caption;
}

void Label::setAlignment(Align horizontal, bool center_vertically) {
    // Whether "&" is a mark is set by setShowAccelChar and has to survive the rebuilding of the
    // format. DT_SINGLELINE is needed for DT_VCENTER to work.
    const UINT prefix = impl_->text_format & DT_NOPREFIX;
    impl_->text_format = horizontalFormat(horizontal) | (center_vertically ? DT_VCENTER : DT_TOP) |
                         DT_SINGLELINE | prefix;
    impl_->invalidate();
}

void Label::setShowAccelChar(bool show) {
    impl_->text_format = show ? (impl_->text_format & ~static_cast<UINT>(DT_NOPREFIX))
                              : (impl_->text_format | DT_NOPREFIX);
    // The flag also decides whether the "&" belongs to the name that is read out.
    impl_->updateName();
    impl_->invalidate();
}

// A native button (a screen reader sees a push button named by its window text), drawn by its
// container, which handles the mouse itself so that the button never takes the focus.
SpeedButton::SpeedButton(Container& parent)
    : Control(makeDrawnControl(parent, ControlKind::SpeedButton)) {
    impl_->clicked = callingHandler(onClick);
    impl_->entered = callingHandler(onMouseEnter);
    impl_->left = callingHandler(onMouseLeave);
}

void SpeedButton::setCaption(const std::string& text) {
    impl_->caption = text;
    impl_->updateName();
    impl_->invalidate();
}

std::string SpeedButton::caption() const {
    return impl_->caption;
}

void SpeedButton::click() {
    // Runs the handler without showing the button pressed, and works without a window too.
    if (impl_->clicked) {
        impl_->clicked();
    }
}

Button::Button(Container& parent)
    : Control(makeControl(parent, ControlKind::Button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP)) {
    // Looks onClick up at each call, so a handler set after construction is found. dialogKey calls
    // this for Enter and Esc.
    impl_->clicked = [this] {
        if (onClick) {
            onClick();
        }
    };
}

void Button::setCaption(const std::string& text) {
    impl_->caption = text;
    // Written directly, because updateName passes over push buttons; the "&" goes along for
    // Windows to underline.
    if (impl_->hwnd != nullptr) {
        SetWindowTextW(impl_->hwnd, toWide(text).c_str());
    }
}

std::string Button::caption() const {
    return impl_->caption;
}

void Button::setCancel(bool cancel) {
    impl_->cancel = cancel;
}

void Button::setFocus() {
    // The form remembers the button in any case, but the keyboard focus moves only while the form
    // is the active window.
    if (impl_->form != nullptr) {
        impl_->form->focus = impl_->hwnd;
    }
    if (impl_->hwnd != nullptr && impl_->form != nullptr &&
        GetActiveWindow() == impl_->form->client.hwnd) {
        SetFocus(impl_->hwnd);
    }
}

bool Button::hasFocus() const {
    return impl_->hwnd != nullptr && GetFocus() == impl_->hwnd;
}

void Button::click() {
    if (impl_->clicked) {
        impl_->clicked();
    }
}

namespace {

// Tabbing into the text area does not select all of it, as the dialog keys would: it shows
// its focus by the caret, and the text stays readable in the panel colour.
LRESULT CALLBACK memoProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_GETDLGCODE) {
        // Only this flag is removed; the rest of the edit control's answer, such as its wish for
        // the arrow keys, is passed on.
        return callNative(hwnd, message, wparam, lparam) & ~static_cast<LRESULT>(DLGC_HASSETSEL);
    }
    return callNative(hwnd, message, wparam, lparam);
}

} // namespace

Memo::Memo(Container& parent)
    : Control(makeControl(parent, ControlKind::Memo, L"EDIT",
                          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                          WS_EX_CLIENTEDGE)) {
    subclassControl(*impl_, memoProc);
}

void Memo::setText(const std::string& text) {
    // Kept with its line breaks as given, so text() returns the same string and not the converted
    // one.
    impl_->caption = text;
    if (impl_->hwnd != nullptr) {
        SetWindowTextW(impl_->hwnd, lineBreaksForEdit(text).c_str());
        // Puts the caret at the start and scrolls to it, so that a new text is shown from its
        // beginning.
        SendMessageW(impl_->hwnd, EM_SETSEL, 0, 0);
        SendMessageW(impl_->hwnd, EM_SCROLLCARET, 0, 0);
    }
}

std::string Memo::text() const {
    return impl_->caption;
}

void Memo::setTabStop(int pixels) {
    // Stored as well as applied, because applyFont works the units out again when the font
    // changes.
    impl_->tab_stop = pixels;
    applyTabStop(*impl_);
}

} // namespace forms
