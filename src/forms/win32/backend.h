#pragma once

// Inside the Win32 backend: the windows behind the forms classes and the helpers they share.
// Only the wide (W) functions are used; text crosses the layer as UTF-8.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "forms/forms.h"
#include "platform/utf16_win32.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {

// Captions and texts cross the layer as UTF-8 and reach Windows as UTF-16.
using winkvor::platform::toWide;

// "&Word  " -> "Word": how a caption is named to a screen reader ("&&" stays one "&", the
// blanks that pad a label are dropped).
std::string withoutAccelerator(const std::string& caption);

// Pixels at 96 dpi -> pixels at the given dpi, and back.
int scaleTo(int pixels96, UINT dpi);
int unscaleFrom(int pixels, UINT dpi);

// The dpi a window is shown at: its monitor's under per-monitor awareness, else the system's.
UINT windowDpi(HWND hwnd);
// The window rectangle for a client area, for the style and the dpi.
RECT windowRectForClient(int width, int height, DWORD style, DWORD ex_style, UINT dpi);
// Makes the process per-monitor dpi aware where the manifest has not already done so.
void becomeDpiAware();

// Fonts and brushes live as long as the process; each distinct one is made once.
HFONT fontFor(const Font& font, UINT dpi);
HBRUSH brushFor(Color color);
COLORREF colorRef(Color color);

// The window classes of the backend, registered once. A form's class carries the program's icon
// (its first icon resource, as Explorer shows it): a window made with it needs no change of icon,
// which under Wine is over a hundred requests to the server.
extern const wchar_t* const kFormClass;
bool isProgramIcon(const std::wstring& resource);
HICON iconResource(const std::wstring& resource, bool small_size);
void registerClasses();
HINSTANCE moduleInstance();

enum class ControlKind { Client, Label, SpeedButton, Button, TabControl, Memo };

struct FormImpl;

struct ControlImpl {
    ControlKind kind = ControlKind::Client;
    // Null for a label or speed button whose form has not been drawn yet: its container draws
    // it until then (drawWindowless), and giveWindow makes its window once the form has been.
    HWND hwnd = nullptr;
    WNDPROC native_proc = nullptr; // the class's procedure, for a control with one of ours
    HFONT applied_font = nullptr;  // the font it was last sent
    std::string window_text;       // its window text as last set, UTF-8
    FormImpl* form = nullptr;
    ControlImpl* parent = nullptr; // the container: the form's client or a tab control
    Rect bounds;
    Color color = Color::buttonFace();
    Color text_color = Color::windowText(); // of a label or a memo
    std::optional<Font> font;               // unset: the form's font
    std::string caption;                    // as given, "&" and all (a Memo's text)
    std::string hint;
    std::string accessible_name;
    bool visible = true;
    bool tool_added = false; // its hint is a tool of the tooltip window
    // The keyboard acts on it (setAccessibleFocus), and it has no window yet to say so.
    bool accessible_focus_waiting = false;

    // Labels.
    UINT text_format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    // Speed buttons.
    bool pressed = false;   // shown pressed: the left button went down on it
    bool capturing = false; // the left button is down and was pressed here
    bool pointer_inside = false;
    std::function<void()> clicked;
    std::function<void()> entered;
    std::function<void()> left;
    // Buttons.
    bool cancel = false;
    // Memos: the distance of their tab stops in pixels at 96 dpi; 0 for the control's own.
    int tab_stop = 0;
    // Tab controls.
    bool focusable = true;
    std::function<void()> changed;

    HWND parentHwnd() const { return parent != nullptr ? parent->hwnd : nullptr; }
    UINT dpi() const;
    RECT pixelRect() const; // its bounds at the form's dpi, in its container's client area
    void place();           // moves the window to its bounds at the form's dpi
    void applyFont();       // its own font or the form's
    void updateName();      // the window text a screen reader reads
    // Whether its form is on the screen. A hidden form is drawn whole when it is shown, so a
    // change to it before then needs no drawing: under Wine each invalidation is a request to
    // the server, and the main window makes hundreds of changes before it is first shown.
    bool onScreen() const;
    void invalidate(bool erase = false); // drawn anew, if it is on the screen
};

// Labels and speed buttons, which the backend draws itself, are drawn by their container until
// their form has first been drawn, and get their windows (the names a screen reader reads, the
// places of tooltips and of the mouse) right after: under Wine each child window costs a dozen
// requests to the server before the form can show, and all but one of the main window's
// controls are labels and speed buttons. The container draws them in the same pixels, under its
// child windows (a label made after a window it overlaps stands over it only with its own).
void drawWindowless(const ControlImpl& container, HDC dc);
bool hasWindowless(const ControlImpl& container);
// A control of the container, known to its form, still without a window.
std::unique_ptr<ControlImpl> newControl(Container& parent, ControlKind kind);
// Windows puts a new child window below its siblings: one made after others is raised above
// them (it is drawn over them where they overlap). The first needs no move.
void raiseOverEarlierSiblings(const ControlImpl& control);
// Makes a windowless control's window, in its place in the order of its container's controls.
void giveWindow(ControlImpl& control);
// A press of the left button on a container, at a speed button it still draws: true when it has
// gone to the button's new window.
bool pressedWindowless(ControlImpl& container, UINT message, LPARAM lparam);

struct FormImpl {
    Form* form = nullptr;
    ControlImpl client; // the client area, container of the form's direct controls
    std::vector<ControlImpl*> controls;
    std::string caption;
    Font font;
    UINT dpi = 96;
    int client_width = 0;
    int client_height = 0;
    bool dialog_frame = false;
    bool own_icon = false; // setIcon gave it another icon than its class's
    bool stay_on_top = false;
    enum class Placement {
        Default,
        Centered,
        Position,
        CenteredOver
    } placement = Placement::Default;
    Point position;
    const Form* centered_over = nullptr;
    bool placed = false;
    bool shown_once = false;
    // Set before the form was first shown: its size and its place above or among the other
    // windows are given at its showing, with its position, in one move. Under Wine every move of
    // a window is some forty requests to the server, even of a hidden one.
    bool size_pending = false;
    bool z_order_pending = false;
    bool drawn = false;   // it has been on the screen, and its controls have their windows
    bool is_main = false; // closing it ends the application's event loop
    HWND focus = nullptr; // the control that had the focus when the form was last active
    // Showing modally: the windows disabled for it, and whether its loop still runs.
    std::vector<HWND> disabled;
    bool modal = false;
    wchar_t high_surrogate = 0;

    DWORD style() const;
    DWORD exStyle() const;
    void applyFrame();
    void applyClientSize();
    SIZE windowSizeForClient() const; // the outer size that gives the client size at its dpi
    void applyPending(const POINT* at = nullptr); // what waits for the showing, now
    void allowFullSize(MINMAXINFO& limits) const;
    void placeForShow();
    void relayout();    // every control and font at the current dpi
    void giveWindows(); // to its windowless controls, once it has been drawn
    bool ownsEveryKey() const;
    ControlImpl* cancelButton() const;
    ControlImpl* defaultButton() const;
    ControlImpl* focusableTabControl() const;
    void restoreFocus();
    void endModal();
    Point clientToScreen(Point client) const;
};

// Hands the program's end to its give-up hook (Application::create), which does not return; without
// a hook (the window tests) it returns. A null reason says nothing.
void cannotShowWindow(const char* reason);

// The form or control a window of the backend belongs to, null for any other window. They are
// kept in the process, not as window properties: under Wine each property lookup is a request to
// the server, and these are looked up for nearly every message.
FormImpl* formOf(HWND hwnd);
ControlImpl* controlOf(HWND hwnd);
void attachControl(ControlImpl& impl, HWND hwnd);
void detachControl(ControlImpl& impl);
// Gives a control's window one of the procedures below, which pass on to its class's own
// (native_proc). Not SetWindowSubclass: that looks its data up as a window property, a request to
// the server under Wine, for every message.
void subclassControl(ControlImpl& impl, WNDPROC proc);
LRESULT callNative(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The form's window procedure; tab controls pass their children's notifications on to it.
LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT forwardedToForm(FormImpl& form, UINT message, WPARAM wparam, LPARAM lparam);

// Window messages of the backend.
constexpr UINT kMsgPopup = WM_APP + 1; // lparam: the PopupMenuImpl to open
// The form has been drawn for the first time: its controls get their windows, and the hints set
// before it was shown become tools.
constexpr UINT kMsgDrawn = WM_APP + 2;

// Opens a pop-up menu posted by PopupMenu::popup, if it still exists, and runs its command.
void trackPopup(LPARAM menu);

// Draws a label or a speed button from its WM_DRAWITEM.
void drawLabel(const ControlImpl& label, const DRAWITEMSTRUCT& item);
void drawSpeedButton(const ControlImpl& button, const DRAWITEMSTRUCT& item);

// The speed buttons' and the tab control's additions to their native window procedures.
LRESULT CALLBACK speedButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK tabControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// A tab control's padding and least tab width at its form's dpi.
void applyTabMetrics(ControlImpl& tabs);

// The one tooltip window of the process. It has no owner: a form that owns another top-level
// window does not always stay on top under Wine. updateTool makes the control's hint its tool, or
// removes the tool of an empty hint. The window is made when a form with a hint is first shown,
// after it has been drawn (kMsgDrawn): the hints of a hidden form, and of a control without its
// window yet, wait until then.
void updateTool(ControlImpl& control);
bool toolsWaiting();
void addWaitingTools();
void forgetTool(ControlImpl& control); // before the control goes

// Messages before they are dispatched: dialog keys of forms with focusable controls, user
// input for Application::onUserInput. True when the message has been handled.
bool preTranslate(MSG& msg);
void dispatch(MSG& msg);
// Reports user input to the application, if there is one.
void noteUserInput(const MSG& msg);

// The forms that exist, for modal showing (which disables the others).
std::vector<FormImpl*>& allForms();

} // namespace forms
