/*
 * Turns the layer's sizes, fonts, colours and icon names into Win32 values and handles, and
 * registers the window class for forms. Sizes are kept in pixels at 96 dpi and scaled for a
 * window's dpi only when a native value is needed. registerClasses has to run before the first
 * window: it sets the dpi awareness, then finds the program icon whose name isProgramIcon compares
 * with. Fonts and solid brushes are made once and kept in maps for the life of the process, so
 * callers share the handles and must not delete them.
 */
#include "forms/win32/backend.h"

#include "menu/accelerator.h"

#include <commctrl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace forms {

namespace {

// Functions of Windows 10 (1607 and later), looked up at run time so that the program still
// starts on older systems, with the system dpi.
template <class F> F user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // A missing function gives a null pointer, which callers test before they fall back to an
    // older call. The step through void* avoids compiler warnings about casting between unlike
    // function types.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using SetAwarenessContextFn = BOOL(WINAPI*)(HANDLE);

UINT systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// "Courier New" and "MS Sans Serif" with the pitch and family the window tables mean: where the
// face is missing (as under Wine), the font mapper picks by pitch and family, not by name.
BYTE pitchAndFamily(const std::string& family) {
    if (family == "Courier New") {
        return FIXED_PITCH | FF_MODERN;
    }
    if (family == "MS Sans Serif") {
        return VARIABLE_PITCH | FF_SWISS;
    }
    return DEFAULT_PITCH | FF_DONTCARE;
}

} // namespace

std::string withoutAccelerator(const std::string& caption) {
    const winkvor::MarkedCaption<char> marked = winkvor::markedCaption(caption);
    std::string name = marked.text;
    if (!marked.lone_marks.empty() && marked.lone_marks.back() == name.size()) {
        name += '&'; // a lone "&" at the end stays in the name
    }
    // Runs after the "&" is put back, so only spaces at the very end go: "A " with a lone mark at
    // 2 becomes "A &" and keeps its inner space. A caption of spaces alone gives an empty name.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

// MulDiv rounds to the nearest pixel and multiplies in 64 bits: 11 at 144 dpi is 16.5 and gives
// 17, and unscaleFrom turns 17 back into 11.
int scaleTo(int pixels96, UINT dpi) {
    return MulDiv(pixels96, static_cast<int>(dpi), 96);
}

int unscaleFrom(int pixels, UINT dpi) {
    // MulDiv answers -1 for a zero divisor, so a dpi of 0 leaves the size as it is.
    return dpi == 0 ? pixels : MulDiv(pixels, 96, static_cast<int>(dpi));
}

UINT windowDpi(HWND hwnd) {
    static const auto get_dpi = user32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (get_dpi != nullptr && hwnd != nullptr) {
        const UINT dpi = get_dpi(hwnd);
        if (dpi != 0) {
            return dpi;
        }
    }
    // Read once, at the first fallback, and kept. It has to come after becomeDpiAware, because
    // Windows reports 96 to a process that is not dpi aware.
    static const UINT system = systemDpi();
    return system;
}

RECT windowRectForClient(int width, int height, DWORD style, DWORD ex_style, UINT dpi) {
    static const auto adjust = user32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    // The client area starts at 0,0 and the frame grows outwards from it, so left and top can come
    // back negative: the window's size is right - left by bottom - top.
    RECT r{0, 0, width, height};
    if (adjust == nullptr || !adjust(&r, style, FALSE, ex_style, dpi)) {
        AdjustWindowRectEx(&r, style, FALSE, ex_style);
    }
    return r;
}

void becomeDpiAware() {
    static const auto set_context =
        user32Function<SetAwarenessContextFn>("SetProcessDpiAwarenessContext");
    if (set_context != nullptr) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; fails harmlessly when already set.
        set_context(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
    } else if (const auto set_aware = user32Function<BOOL(WINAPI*)()>("SetProcessDPIAware")) {
        set_aware();
    }
}

HFONT fontFor(const Font& font, UINT dpi) {
    // The dpi is part of the key, so the same font on monitors of different scale gets a handle
    // for each.
    static std::map<std::tuple<std::string, int, bool, UINT>, HFONT> fonts;
    const auto key = std::make_tuple(font.family, font.height, font.bold, dpi);
    const auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    LOGFONTW lf{};
    // The minus sign selects character height; a positive value would mean cell height, internal
    // leading included, and give smaller letters. Height 11 becomes -11 at 96 dpi and -17 at 144.
    lf.lfHeight = -scaleTo(font.height, dpi); // the character height, as the tables give it
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = font.family == "Courier New" ? ANSI_CHARSET : DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = pitchAndFamily(font.family);
    const std::wstring face = toWide(font.family);
    // Copies at most LF_FACESIZE - 1 characters and always ends the string, so a longer family
    // name is cut.
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&lf);
    fonts.emplace(key, made);
    return made;
}

COLORREF colorRef(Color color) {
    switch (color.kind) {
    case Color::Kind::ButtonFace:
        return GetSysColor(COLOR_BTNFACE);
    case Color::Kind::WindowText:
        return GetSysColor(COLOR_WINDOWTEXT);
    case Color::Kind::Rgb:
        break;
    }
    // Only the Rgb kind reads r, g and b; the system kinds leave them at 0.
    return RGB(color.r, color.g, color.b);
}

HBRUSH brushFor(Color color) {
    // System brushes belong to Windows and follow a change of colour scheme. They return before
    // the map, which would otherwise keep a brush of the old colour.
    if (color.kind == Color::Kind::ButtonFace) {
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    if (color.kind == Color::Kind::WindowText) {
        return GetSysColorBrush(COLOR_WINDOWTEXT);
    }
    static std::map<COLORREF, HBRUSH> brushes;
    const COLORREF ref = colorRef(color);
    const auto found = brushes.find(ref);
    if (found != brushes.end()) {
        return found->second;
    }
    HBRUSH made = CreateSolidBrush(ref);
    brushes.emplace(ref, made);
    return made;
}

const wchar_t* const kFormClass = L"WinKvorForm";

namespace {

std::wstring g_program_icon; // the name of the program's first icon resource, if it has one

BOOL CALLBACK firstIconName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR) {
    // A resource named by number arrives as an integer in the pointer, not as text. It is kept as
    // "#" and the number, so id 1 becomes "#1", a form LoadImageW accepts as a name.
    g_program_icon = IS_INTRESOURCE(name)
                         ? L"#" + std::to_wstring(reinterpret_cast<std::uintptr_t>(name))
                         : std::wstring(name);
    return FALSE; // the first is the program's, as Explorer shows it
}

HICON loadIcon(const std::wstring& name, int metric_x, int metric_y) {
    // LR_SHARED leaves the icon with the system, which hands out the same handle again: it must
    // not be passed to DestroyIcon.
    return static_cast<HICON>(LoadImageW(moduleInstance(), name.c_str(), IMAGE_ICON,
                                         GetSystemMetrics(metric_x), GetSystemMetrics(metric_y),
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

} // namespace

bool isProgramIcon(const std::wstring& name) {
    // Letter case is ignored, as in resource lookup. Until registerClasses has found an icon the
    // stored name is empty and no name matches.
    return !g_program_icon.empty() &&
           CompareStringOrdinal(name.c_str(), -1, g_program_icon.c_str(), -1, TRUE) == CSTR_EQUAL;
}

HICON iconResource(const std::wstring& name, bool small_size) {
    return small_size ? loadIcon(name, SM_CXSMICON, SM_CYSMICON)
                      : loadIcon(name, SM_CXICON, SM_CYICON);
}

HINSTANCE moduleInstance() {
    return GetModuleHandleW(nullptr);
}

void registerClasses() {
    // The initializer of a local static runs once, so registerClasses can be called before every
    // window at no cost.
    static const bool registered = [] {
        becomeDpiAware(); // before the first window
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        // Without CS_DBLCLKS a form would get a second WM_LBUTTONDOWN in place of
        // WM_LBUTTONDBLCLK.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = formProc;
        wc.hInstance = moduleInstance();
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // The callback runs inside this call, so g_program_icon is already set when it is tested
        // below.
        EnumResourceNamesW(moduleInstance(), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */,
                           firstIconName, 0);
        if (!g_program_icon.empty()) {
            wc.hIcon = iconResource(g_program_icon, false);
            wc.hIconSm = iconResource(g_program_icon, true);
        }
        wc.lpszClassName = kFormClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace forms
