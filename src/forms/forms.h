#pragma once

// The small window toolkit the two windows are written against: a Delphi-style form that owns
// named controls. Positions are pixels at 96 dpi (a backend scales them); text is UTF-8; keys
// are Windows virtual-key codes. One backend is built per program: Qt 6 or Win32.

#include "forms_types/types.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class Form;
class Container;
struct ControlImpl;
struct FormImpl;
struct PopupMenuImpl;
struct TimerImpl;

// Anything placed on a form. Its position is relative to its container.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void setBounds(Rect r);
    Rect bounds() const;
    void setWidth(int width);
    void setVisible(bool visible);
    bool isVisible() const;
    void setFont(const Font& font);
    void setColor(Color background); // opaque background
    Color color() const;
    // The colour of a label's or a memo's text; the window-text colour by default.
    void setTextColor(Color text);
    Color textColor() const;
    void setHint(const std::string& tooltip);
    std::string hint() const;
    // The name a screen reader announces. By default a control is named by its caption
    // (without the "&"); a label whose text alone says little can be given a fuller name.
    void setAccessibleName(const std::string& name);
    // Tells a screen reader that the keyboard now acts on this control, for a form whose
    // controls never take the focus themselves (the selected button of the main window).
    void setAccessibleFocus();
    void repaint(); // paint now, not at the next idle moment

    // The backend's widget (a QWidget* on Qt), for window tests only.
    void* nativeHandle() const;
    ControlImpl& impl() const { return *impl_; }

protected:
    explicit Control(std::unique_ptr<ControlImpl> impl);
    std::unique_ptr<ControlImpl> impl_;
};

// A control that holds other controls: the form's client area or a tab control.
class Container {
public:
    virtual ~Container() = default;
    virtual ControlImpl& containerImpl() const = 0;
};

// Opaque fixed-size label.
class Label : public Control {
public:
    explicit Label(Container& parent);
    void setCaption(const std::string& text);
    std::string caption() const;
    void setAlignment(Align horizontal, bool center_vertically = false);
    // Draws "&" as the underline of the next character, as speed buttons do; off by default.
    void setShowAccelChar(bool show);
};

// A button drawn by the window that never takes the keyboard focus. "&" underlines the next
// character ("&&" draws one "&") but registers no shortcut: the form handles accelerators.
class SpeedButton : public Control {
public:
    explicit SpeedButton(Container& parent);
    void setCaption(const std::string& text);
    std::string caption() const;
    std::function<void()> onClick;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseLeave;
    void click(); // as if clicked
};

// Ordinary push button; takes the focus.
class Button : public Control {
public:
    explicit Button(Container& parent);
    void setCaption(const std::string& text);
    std::string caption() const;
    void setCancel(bool cancel); // Esc on the form clicks it
    void setFocus();
    bool hasFocus() const;
    std::function<void()> onClick;
    void click();
};

// Tab strip with a page area; controls created with it as parent lie on every page.
class TabControl : public Control, public Container {
public:
    explicit TabControl(Container& parent);
    void setTabs(const std::vector<std::string>& captions);
    int tabCount() const;
    int tabIndex() const;
    void setTabIndex(int index); // does not fire onChange
    void setFocusable(bool focusable);
    std::function<void()> onChange; // the user picked a tab
    ControlImpl& containerImpl() const override { return *impl_; }
};

// Read-only, word-wrapping text with a vertical scroll bar.
class Memo : public Control {
public:
    explicit Memo(Container& parent);
    void setText(const std::string& text);
    std::string text() const;
    // A tab in the text advances to the next multiple of `pixels` (at 96 dpi), so that a table
    // written as "key<TAB>meaning" lines up in a proportional font.
    void setTabStop(int pixels);
};

class PopupMenu {
public:
    explicit PopupMenu(Form& owner);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Returns the item's index.
    int addItem(const std::string& caption, std::function<void()> onClick);
    void addSeparator();
    // A check item flips its own mark when clicked, then calls onClick.
    int addCheckItem(const std::string& caption, std::function<void()> onClick);
    bool isChecked(int item) const;
    void setChecked(int item, bool checked);
    void popup(Point screen); // returns at once; the command runs from the event loop
    bool isOpen() const;
    void trigger(int item); // as if the user picked the item
    void* nativeHandle() const;

private:
    std::unique_ptr<PopupMenuImpl> impl_;
};

enum class ContextSource : std::uint8_t { Mouse, Keyboard };

// A top-level window. Its client area is the container for its controls.
class Form : public Container {
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    void setCaption(const std::string& text);
    std::string caption() const;
    void setClientSize(int width, int height);
    void setCentered();             // centred on the screen when first shown
    void setPosition(Point screen); // fixed position on the screen
    // Centred over the owner's window at every showing, moved inside the owner's screen.
    void setCenteredOver(const Form& owner);
    void setFixedDialogFrame(); // close box only, no resizing
    void setColor(Color background);
    void setFont(const Font& font);
    void setStayOnTop(bool on_top);
    bool stayOnTop() const;
    void setIcon(const std::string& resource);

    void show();
    void showModal(); // returns when the form is closed
    void close();     // runs onCloseQuery first
    bool isVisible() const;
    Point clientToScreen(Point client) const;

    // The keys its focused control leaves; every key when no control on it can take the focus.
    std::function<void(int virtual_key)> onKeyDown;
    std::function<void(char32_t character)> onKeyPress;
    std::function<bool()> onCloseQuery; // false keeps the form open
    std::function<void()> onShow;
    // Right-click anywhere on the form (at the pointer) or the context-menu key.
    std::function<void(ContextSource, Point screen)> onContextMenu;

    ControlImpl& containerImpl() const override;
    void* nativeHandle() const;
    FormImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<FormImpl> impl_;
};

// Single-shot timer; re-arm from onTimeout for longer spans.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    void start(std::chrono::milliseconds delay);
    void stop();
    bool isActive() const;
    std::function<void()> onTimeout;

private:
    std::unique_ptr<TimerImpl> impl_;
};

// How the toolkit ends the process when it cannot go on (the display refuses the connection or is
// lost, the main window is destroyed by another program). The program hands it to
// Application::create. It ends the process with 255 and, given a reason, first says it in one line;
// it never returns. Without one, the process ends with 255 and says nothing.
using GiveUp = void (*)(const char* reason);

// The one application object. create() fails (returns null, with a reason) when no window
// can be shown at all, for example without a display.
class Application {
public:
    static std::unique_ptr<Application> create(int& argc, char** argv, GiveUp give_up,
                                               std::string& why_not);
    virtual ~Application() = default;
    virtual void setTitle(const std::string& title) = 0; // how the platform names the program
    virtual int run(Form& main_form) = 0;                // until main_form has closed
    // Any key press, mouse click, wheel turn or mouse movement in any window of the program.
    std::function<void()> onUserInput;
    // Once, from run(), when the main form has been drawn on the screen for the first time.
    std::function<void()> onMainFormDrawn;
};

} // namespace forms
