#include "forms/win32/backend.h"

#include <commctrl.h>

namespace forms {

namespace {

Application* g_application = nullptr;

bool isUserInput(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        return true;
    default:
        return false;
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up change the page of a form's
// focusable tab control, wherever the focus is on the form; the last page is followed by the
// first.
bool changePage(FormImpl& f, WPARAM key) {
    if (GetKeyState(VK_CONTROL) >= 0 || (key != VK_TAB && key != VK_NEXT && key != VK_PRIOR)) {
        return false;
    }
    ControlImpl* tabs = f.focusableTabControl();
    if (tabs == nullptr) {
        return false;
    }
    const auto count = static_cast<int>(SendMessageW(tabs->hwnd, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0) {
        return true;
    }
    const bool back = key == VK_PRIOR || (key == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    const auto current = static_cast<int>(SendMessageW(tabs->hwnd, TCM_GETCURSEL, 0, 0));
    const int next = (current + (back ? count - 1 : 1)) % count;
    SendMessageW(tabs->hwnd, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
    if (tabs->changed) {
        tabs->changed();
    }
    return true;
}

// A form with focusable controls works as a dialog: Tab moves the focus, Enter presses the
// focused push button or else the first, Esc the cancel button.
bool dialogKey(FormImpl& f, HWND root, MSG& msg) {
    if (msg.message == WM_KEYDOWN) {
        if (changePage(f, msg.wParam)) {
            return true;
        }
        if (msg.wParam == VK_RETURN) {
            if (ControlImpl* button = f.defaultButton(); button != nullptr && button->clicked) {
                button->clicked();
            }
            return true;
        }
        if (msg.wParam == VK_ESCAPE) {
            if (f.form->onKeyDown) {
                f.form->onKeyDown(VK_ESCAPE);
            }
            if (ControlImpl* button = f.cancelButton(); button != nullptr && button->clicked) {
                button->clicked();
            }
            return true;
        }
    }
    return IsDialogMessageW(root, &msg) != 0;
}

} // namespace

void noteUserInput(const MSG& msg) {
    if (g_application == nullptr || !g_application->onUserInput || !isUserInput(msg.message)) {
        return;
    }
    // Windows repeats a mouse move without a movement (a window shown or hidden under the
    // pointer): only a real movement counts.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        static POINT last{-1, -1};
        if (msg.pt.x == last.x && msg.pt.y == last.y) {
            return;
        }
        last = msg.pt;
    }
    g_application->onUserInput();
}

bool preTranslate(MSG& msg) {
    noteUserInput(msg);
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) {
        return false;
    }
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    FormImpl* f = formOf(root);
    if (f == nullptr || f->ownsEveryKey()) {
        return false;
    }
    return dialogKey(*f, root, msg);
}

void dispatch(MSG& msg) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

namespace {

class Win32Application : public Application {
public:
    Win32Application() { g_application = this; }
    ~Win32Application() override { g_application = nullptr; }

    // Windows names a running program on its task bar by the window's caption: the title is
    // kept, but Windows shows it nowhere.
    void setTitle(const std::string& title) override { title_ = title; }

    int run(Form& main_form) override {
        FormImpl& f = main_form.impl();
        f.is_main = true;
        if (!main_form.isVisible()) {
            main_form.show();
        }
        if (!main_form.isVisible()) {
            return 0;
        }
        // The form and all its controls painted now, not from the queue.
        RedrawWindow(f.client.hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (onMainFormDrawn) {
            onMainFormDrawn();
        }
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!preTranslate(msg)) {
                dispatch(msg);
            }
        }
        f.is_main = false;
        return 0;
    }

private:
    std::string title_;
};

} // namespace

std::unique_ptr<Application> Application::create(int&, char**, GiveUp, std::string& why_not) {
    if (g_application != nullptr) {
        why_not = "the application exists already";
        return nullptr;
    }
    registerClasses();
    return std::make_unique<Win32Application>();
}

} // namespace forms
