// The menu in the Windows console: the text screen, drawn with the console API on a
// screen buffer of its own and fed with the console's key and mouse events.

#include "console/console.h"

#include "engine/menu_driver.h"
#include "engine/menu_engine.h"
#include "start_exit/exit_codes.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "start_exit/watchdog.h"
#include "text/translate.h"
#include "text_screen/colours.h"
#include "text_screen/input_decoder.h"
#include "text_screen/text_menu.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <vector>

#include <windows.h>

namespace winkvor {

namespace {

using term::InputEvent;
using term::Key;
using term::Role;

// The console as the menu found it; given back on every way out, also from the console's
// control handler (Ctrl+C, Ctrl+Break, the console closed), which runs on a thread of its own.
struct FoundConsole {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE screen = INVALID_HANDLE_VALUE; // the buffer that was shown, with its text
    DWORD input_mode = 0;
    UINT input_code_page = 0;
    UINT output_code_page = 0;
    WORD plain = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
};
FoundConsole found;
std::atomic<bool> taken{false};

// Safe to run twice and from any thread: every call only sets what was found.
void giveConsoleBack() {
    if (!taken.load()) {
        return;
    }
    SetConsoleMode(found.input, found.input_mode);
    SetConsoleActiveScreenBuffer(found.screen);
    SetConsoleCP(found.input_code_page);
    SetConsoleOutputCP(found.output_code_page);
    // The lines written on stderr while the menu covered the console, below its text again.
    releaseErrorLines();
}

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// The console's colour bits for one of the eight basic colours (red 1, green 2, blue 4).
WORD consoleColour(int basic) {
    return static_cast<WORD>(((basic & 1) != 0 ? FOREGROUND_RED : 0) |
                             ((basic & 2) != 0 ? FOREGROUND_GREEN : 0) |
                             ((basic & 4) != 0 ? FOREGROUND_BLUE : 0));
}

WORD onBackground(forms::Color background) {
    const WORD text = consoleColour(term::textColourOn(background));
    const WORD back = consoleColour(term::terminalColour(background, 8));
    return static_cast<WORD>(text | (back << 4));
}

WORD reversed(WORD attributes) {
    return static_cast<WORD>((attributes & 0xFF00) | ((attributes & 0x0F) << 4) |
                             ((attributes & 0xF0) >> 4));
}

// Virtual-key codes the text screen knows as keys; Key::Character for any other.
Key keyOf(WORD virtual_key, bool shift) {
    switch (virtual_key) {
    case VK_RETURN:
        return Key::Enter;
    case VK_ESCAPE:
        return Key::Escape;
    case VK_TAB:
        return shift ? Key::BackTab : Key::Tab;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_LEFT:
        return Key::Left;
    case VK_RIGHT:
        return Key::Right;
    case VK_HOME:
        return Key::Home;
    case VK_END:
        return Key::End;
    case VK_PRIOR:
        return Key::PageUp;
    case VK_NEXT:
        return Key::PageDown;
    case VK_F1:
        return Key::F1;
    case VK_F2:
        return Key::F2;
    default:
        return Key::Character;
    }
}

class ConsoleMenu {
public:
    ConsoleMenu(const Parameters& params, HANDLE input, HANDLE screen)
        : engine_(params), driver_(engine_), input_(input), found_screen_(screen) {}
    void run();

private:
    void takeConsole();
    void measure();
    void draw();
    WORD attributesOf(const term::Cell& cell) const;
    bool wait();
    bool resized();
    void onKey(const KEY_EVENT_RECORD& key);
    void onMouse(const MOUSE_EVENT_RECORD& mouse);
    void handle(const InputEvent& e);

    MenuEngine engine_;
    MenuDriver driver_;
    std::optional<term::TextMenu> screen_menu_;
    HANDLE input_;
    HANDLE found_screen_;
    HANDLE screen_ = INVALID_HANDLE_VALUE;
    int cols_ = 80;
    int rows_ = 24;
    bool colour_ = true;
    DWORD buttons_ = 0; // the mouse buttons held at the last mouse event
};

void ConsoleMenu::takeConsole() {
    found.input = input_;
    found.screen = found_screen_;
    GetConsoleMode(input_, &found.input_mode);
    found.input_code_page = GetConsoleCP();
    found.output_code_page = GetConsoleOutputCP();
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(found_screen_, &info)) {
        found.plain = static_cast<WORD>(info.wAttributes & 0xFF);
    }
    screen_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (screen_ == INVALID_HANDLE_VALUE) {
        writeErrorLine(tr("WinKvor: Das Menü kann in der Konsole nicht angezeigt werden"));
        terminateProcess(kExitCouldNotRun);
    }
    // The way back is set before the console changes: whatever ends the process from here on
    // gives it back.
    taken.store(true);
    holdErrorLines();
    setBeforeProcessEnd(giveConsoleBack);
    // Keys, mouse and size changes as events; no QuickEdit, which would take the mouse for
    // selecting text. Ctrl+C arrives as a key and ends with 255, as the signal does on POSIX:
    // as a console signal it would also reach the shell waiting for the menu, and some shells
    // (Wine's cmd) end on it.
    SetConsoleMode(input_, ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS);
    const CONSOLE_CURSOR_INFO hidden{25, FALSE};
    SetConsoleCursorInfo(screen_, &hidden);
    SetConsoleActiveScreenBuffer(screen_);
    colour_ = std::getenv("NO_COLOR") == nullptr;
}

// The menu's buffer is as large as the console's window, so that nothing scrolls.
void ConsoleMenu::measure() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info)) {
        return;
    }
    cols_ = std::max(1, info.srWindow.Right - info.srWindow.Left + 1);
    rows_ = std::max(1, info.srWindow.Bottom - info.srWindow.Top + 1);
    if (info.dwSize.X != cols_ || info.dwSize.Y != rows_) {
        const SMALL_RECT window{0, 0, static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(rows_ - 1)};
        SetConsoleWindowInfo(screen_, TRUE, &window);
        SetConsoleScreenBufferSize(screen_, {static_cast<SHORT>(cols_), static_cast<SHORT>(rows_)});
    }
    screen_menu_->resize(cols_, rows_);
}

WORD ConsoleMenu::attributesOf(const term::Cell& cell) const {
    const StyleColors& colours = engine_.colours();
    WORD attributes = found.plain;
    switch (cell.role) {
    case Role::Panel:
        attributes = colour_ ? onBackground(colours.panel) : found.plain;
        break;
    case Role::Number:
        attributes = colour_ ? onBackground(colours.number) : found.plain;
        break;
    case Role::Highlight:
        attributes = colour_ ? onBackground(colours.highlight) : reversed(found.plain);
        break;
    case Role::CurrentTab:
    case Role::Selected:
        attributes = reversed(found.plain);
        break;
    case Role::Disabled:
        attributes = static_cast<WORD>((found.plain & 0xF0) | FOREGROUND_INTENSITY);
        break;
    default:
        break;
    }
    if (cell.underline) {
        attributes |= COMMON_LVB_UNDERSCORE;
    }
    return attributes;
}

void ConsoleMenu::draw() {
    term::Grid grid(cols_, rows_);
    screen_menu_->draw(grid);
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < cols_; ++col) {
            const term::Cell& cell = grid.at(col, row);
            CHAR_INFO& out = cells[static_cast<std::size_t>(row * cols_ + col)];
            // The console holds one UTF-16 unit a cell: a character beyond it shows as "?".
            out.Char.UnicodeChar = cell.ch <= 0xFFFF ? static_cast<WCHAR>(cell.ch) : L'?';
            out.Attributes = attributesOf(cell);
        }
    }
    SMALL_RECT area{0, 0, static_cast<SHORT>(cols_ - 1), static_cast<SHORT>(rows_ - 1)};
    WriteConsoleOutputW(screen_, cells.data(),
                        {static_cast<SHORT>(cols_), static_cast<SHORT>(rows_)}, {0, 0}, &area);
    // Where a screen reader reads: the cursor stands on what is selected, hidden.
    SetConsoleCursorPosition(
        screen_, {static_cast<SHORT>(grid.cursorCol()), static_cast<SHORT>(grid.cursorRow())});
}

// The whole screen is drawn anew after each batch of input: nothing of the update to show here.
void ConsoleMenu::handle(const InputEvent& e) {
    driver_.input([&] { return screen_menu_->input(e); });
}

void ConsoleMenu::onKey(const KEY_EVENT_RECORD& key) {
    if (!key.bKeyDown) {
        return;
    }
    const DWORD state = key.dwControlKeyState;
    const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    if (ctrl && !alt && (key.wVirtualKeyCode == 'C' || key.uChar.UnicodeChar == 3)) {
        terminateProcess(kExitCouldNotRun); // Ctrl+C: nothing saved, the console given back
    }
    InputEvent e;
    e.key = keyOf(key.wVirtualKeyCode, (state & SHIFT_PRESSED) != 0);
    if (e.key == Key::Character) {
        const wchar_t c = key.uChar.UnicodeChar;
        // No character (a Shift alone), a control character or half of a pair of surrogates:
        // none is a key of the menu.
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) {
            return;
        }
        e.character = static_cast<char32_t>(c);
        e.alt = alt && !ctrl; // AltGr (Ctrl and Alt) types characters of its own
    }
    for (WORD i = 0; i < std::max<WORD>(key.wRepeatCount, 1) && !driver_.closed(); ++i) {
        handle(e);
    }
}

// The console says which buttons are down at each event: a change of the left or right button
// is a press or a release, anything else with the pointer moved is a motion.
void ConsoleMenu::onMouse(const MOUSE_EVENT_RECORD& mouse) {
    if ((mouse.dwEventFlags & (MOUSE_WHEELED | MOUSE_HWHEELED)) != 0) {
        return;
    }
    InputEvent e;
    e.key = Key::Mouse;
    e.mouse.col = mouse.dwMousePosition.X;
    e.mouse.row = mouse.dwMousePosition.Y;
    const DWORD changed = mouse.dwButtonState ^ buttons_;
    buttons_ = mouse.dwButtonState;
    const struct {
        DWORD bit;
        int button;
    } buttons[] = {{FROM_LEFT_1ST_BUTTON_PRESSED, 0}, {RIGHTMOST_BUTTON_PRESSED, 2}};
    bool any = false;
    for (const auto& b : buttons) {
        if ((changed & b.bit) != 0 && !driver_.closed()) {
            e.mouse.button = b.button;
            e.mouse.action = (mouse.dwButtonState & b.bit) != 0 ? term::MouseAction::Press
                                                                : term::MouseAction::Release;
            handle(e);
            any = true;
        }
    }
    if (!any && (mouse.dwEventFlags & MOUSE_MOVED) != 0) {
        e.mouse.action = term::MouseAction::Motion;
        handle(e);
    }
}

// A console window made smaller or larger without a change of its buffer sends no event: its
// size is looked at this often.
constexpr DWORD kSizeLookMs = 250;

// The console window's size changed since the last measure: measured anew.
bool ConsoleMenu::resized() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen_, &info) ||
        (info.srWindow.Right - info.srWindow.Left + 1 == cols_ &&
         info.srWindow.Bottom - info.srWindow.Top + 1 == rows_)) {
        return false;
    }
    measure();
    return true;
}

// Waits for input until the time-out's next look or the next look at the window's size, and
// handles what came: a size change (WINDOW_BUFFER_SIZE_EVENT) is measured, and the caller
// draws the whole screen anew. False when nothing came and nothing changed.
bool ConsoleMenu::wait() {
    DWORD timeout_ms = kSizeLookMs;
    if (const auto left = engine_.nextTick()) {
        timeout_ms = std::min(
            timeout_ms, static_cast<DWORD>(std::clamp<long long>(left->count(), 1, kSizeLookMs)));
    }
    if (WaitForSingleObject(input_, timeout_ms) != WAIT_OBJECT_0) {
        driver_.tick();
        return resized();
    }
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, records, 64, &count)) {
        writeErrorLine(tr("WinKvor: Die Konsole ist nicht mehr erreichbar"));
        terminateProcess(kExitCouldNotRun);
    }
    for (DWORD i = 0; i < count && !driver_.closed(); ++i) {
        const INPUT_RECORD& record = records[i];
        if (record.EventType == KEY_EVENT) {
            onKey(record.Event.KeyEvent);
        } else if (record.EventType == MOUSE_EVENT) {
            onMouse(record.Event.MouseEvent);
        } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
            measure();
        }
    }
    return true;
}

void ConsoleMenu::run() {
    engine_.start();
    takeConsole();
    screen_menu_.emplace(engine_, true);
    // The line that names the error goes to the console's own text, which comes back at the end.
    if (const std::string problem = engine_.errorLine(); !problem.empty()) {
        writeErrorLine(problem);
    }
    measure();
    draw();
    watchdog::menuShown();
    for (bool changed = wait(); !driver_.closed(); changed = wait()) {
        if (changed) {
            draw();
        }
    }
    runBeforeProcessEnd();
}

} // namespace

// A window of the system's own class, never shown: where it cannot be created (under Wine
// without an X display, "no driver could be loaded"), the main window cannot be either.
bool windowCanBeCreated() {
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    if (probe == nullptr) {
        return false;
    }
    DestroyWindow(probe);
    return true;
}

bool visibleDesktop() {
    USEROBJECTFLAGS flags{};
    const HWINSTA station = GetProcessWindowStation();
    if (station == nullptr ||
        !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) {
        return true; // nothing known against it: the window is tried as always
    }
    return (flags.dwFlags & WSF_VISIBLE) != 0;
}

std::string consoleProblem() {
    const HANDLE input = openConsole(L"CONIN$");
    if (input == INVALID_HANDLE_VALUE) {
        return tr("keine Konsole");
    }
    DWORD mode = 0;
    const bool console = GetConsoleMode(input, &mode) != 0;
    CloseHandle(input);
    return console ? std::string() : tr("keine Konsole");
}

void runConsoleMenu(const Parameters& params) {
    const HANDLE input = openConsole(L"CONIN$");
    const HANDLE screen = openConsole(L"CONOUT$");
    if (input == INVALID_HANDLE_VALUE || screen == INVALID_HANDLE_VALUE) {
        writeErrorLine(tr("WinKvor: Das Menü kann nicht angezeigt werden: keine Konsole"));
        terminateProcess(kExitCouldNotRun);
    }
    ConsoleMenu menu(params, input, screen);
    menu.run();
}

} // namespace winkvor
