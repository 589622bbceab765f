// The menu on the controlling terminal: the window's logic, drawn with curses on /dev/tty.

#include "terminal/terminal.h"

#include "menu/menu_model.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"
#include "start_exit/watchdog.h"
#include "terminal/colours.h"
#include "terminal/screens.h"
#include "terminal/terminal_restore_posix.h"
#include "terminal/terminfo_posix.h"
#include "ui/help_texts.h"
#include "ui/inactivity.h"
#include "ui/main_window_logic.h"
#include "ui/styles.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

namespace winkvor {

namespace {

using term::Role;

constexpr short kPanelPair = 1;
constexpr short kNumberPair = 2;
constexpr short kHighlightPair = 3;

// Curses keys as the window's virtual-key codes; 0 for keys the window does not know.
int virtualKey(wint_t key) {
    switch (key) {
    case KEY_NPAGE:
        return forms::vk::Next;
    case KEY_PPAGE:
        return forms::vk::Prior;
    case KEY_HOME:
        return forms::vk::Home;
    case KEY_END:
        return forms::vk::End;
    case KEY_LEFT:
        return forms::vk::Left;
    case KEY_RIGHT:
        return forms::vk::Right;
    case KEY_UP:
        return forms::vk::Up;
    case KEY_DOWN:
        return forms::vk::Down;
    case KEY_ENTER:
        return forms::vk::Return;
    case KEY_F(1):
        return forms::vk::F1;
    default:
        return 0;
    }
}

// The keypad in application mode sends "\033O" and a letter; terminal descriptions that lack
// some of them (tmux's has no keypad Enter) get them here, as keys of our own.
constexpr char kKeypadLetters[] = "kmjonpqrstuvwxy";
constexpr char kKeypadChars[] = "+-*/.0123456789";
constexpr int kKeypadCode = KEY_MAX + 1;

void defineKeypad() {
    if (key_defined("\033OM") == 0) {
        define_key("\033OM", KEY_ENTER);
    }
    for (int i = 0; kKeypadLetters[i] != '\0'; ++i) {
        const char sequence[] = {'\033', 'O', kKeypadLetters[i], '\0'};
        if (key_defined(sequence) == 0) {
            define_key(sequence, kKeypadCode + i);
        }
    }
}

// A keypad key of our own as the character it types.
void keypadAsCharacter(wint_t& key, bool& is_key) {
    const int index = static_cast<int>(key) - kKeypadCode;
    if (is_key && index >= 0 && index < static_cast<int>(sizeof kKeypadChars) - 1) {
        key = static_cast<wint_t>(kKeypadChars[index]);
        is_key = false;
    }
}

enum class Mode { Main, Help, Popup };

class TerminalMenu {
public:
    TerminalMenu(const Parameters& params, int fd) : params_(params), fd_(fd) {}
    void run();

private:
    void start();
    void openScreen();
    void setColours();
    void draw();
    void blit(const term::Grid& grid);
    bool readKey(wint_t& key, bool& is_key);
    void onMainKey(wint_t key, bool is_key);
    void onMainVirtualKey(int vk);
    void onCharacter(char32_t c);
    void onHelpKey(wint_t key, bool is_key);
    void onPopupKey(wint_t key, bool is_key);
    void onMouse();
    void act(KeyOutcome outcome);
    void openHelp();
    void openPopup(int anchor_col, int anchor_row);
    void popupRun(int item);
    void close();
    Leaving leaving() { return Leaving{startup_, state_}; }

    Parameters params_;
    int fd_;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    bool unicode_ = false;
    bool colour_ = false;
    bool mouse_ = false;

    MenuModel menu_;
    StartupResult startup_;
    StateRecord state_;
    Navigation nav_;
    StyleColors colours_ = kUnstyled;
    int highlighted_ = 0;
    std::optional<InactivityClock> inactivity_;

    Mode mode_ = Mode::Main;
    int help_page_ = 0;
    int help_scroll_ = 0;
    term::PopupView popup_;
    term::Hit pressed_;
    bool closing_ = false;
};

void TerminalMenu::start() {
    startup_ = startUp(params_, menu_);
    const LoadedState loaded = loadState(startup_);
    state_ = loaded.record;
    nav_ = startNavigation(startup_, loaded.preselection);
    applyStoredStyle(state_.style_index, colours_);
    highlighted_ = nav_.selection;
    if (startup_.timeout_requested && startup_.error_code == 0) {
        inactivity_.emplace(startup_.timeout_seconds);
        inactivity_->restart(InactivityClock::Clock::now());
        watchdog::watchTimeout(std::chrono::seconds(startup_.timeout_seconds), state_,
                               kStateFileName);
    }
}

void TerminalMenu::openScreen() {
    std::setlocale(LC_ALL, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    out_ = fdopen(fd_, "w");
    in_ = fdopen(dup(fd_), "r");
    term::saveTerminalModes(fd_);
    // The escape key answers at once: a key's sequence arrives within a few milliseconds.
    set_escdelay(25);
    screen_ = newterm(nullptr, out_, in_);
    if (screen_ == nullptr) {
        writeErrorLine("WinKvor: Das Menü kann im Terminal nicht angezeigt werden");
        terminateProcess(kExitCouldNotRun);
    }
    cbreak(); // Ctrl+C stays a signal: it ends with 255, as in the window
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    defineKeypad();
    curs_set(0);
    mouse_ = mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | REPORT_MOUSE_POSITION,
                       nullptr) != 0;
    mouseinterval(0);
    if (mouse_) {
        // Every movement of the pointer, as the window sees it: pointing at a button shows its
        // number, and a moving mouse starts the time-out again.
        std::fputs(term::kPointerMotionOn, out_);
        std::fflush(out_);
    }
    colour_ = has_colors() && std::getenv("NO_COLOR") == nullptr;
    if (colour_) {
        start_color();
        use_default_colors();
        colour_ = COLORS >= 8 && COLOR_PAIRS > kHighlightPair;
    }
    term::setRestoreSequence(term::restoreSequence(mouse_));
    setBeforeProcessEnd(term::restoreTerminal);
    setColours();
}

void TerminalMenu::setColours() {
    if (!colour_) {
        return;
    }
    const auto pair = [](short number, forms::Color c) {
        init_pair(number, static_cast<short>(term::textColourOn(c)),
                  static_cast<short>(term::terminalColour(c, COLORS)));
    };
    pair(kPanelPair, colours_.panel);
    pair(kNumberPair, colours_.number);
    pair(kHighlightPair, colours_.highlight);
}

void TerminalMenu::blit(const term::Grid& grid) {
    for (int row = 0; row < grid.rows(); ++row) {
        for (int col = 0; col < grid.cols(); ++col) {
            const term::Cell& cell = grid.at(col, row);
            attr_t attr = A_NORMAL;
            short pair = 0;
            switch (cell.role) {
            case Role::Panel:
                pair = kPanelPair;
                break;
            case Role::Number:
                pair = kNumberPair;
                break;
            case Role::Highlight:
                pair = kHighlightPair;
                attr = colour_ ? A_BOLD : A_REVERSE | A_BOLD;
                break;
            case Role::CurrentTab:
            case Role::Selected:
                attr = A_REVERSE;
                break;
            case Role::Disabled:
                attr = A_DIM;
                break;
            default:
                break;
            }
            if (!colour_) {
                pair = 0;
            }
            if (cell.underline) {
                attr |= A_UNDERLINE;
            }
            wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
            cchar_t cc;
            setcchar(&cc, text, attr, pair, nullptr);
            mvadd_wch(row, col, &cc);
        }
    }
}

void TerminalMenu::draw() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    term::Grid grid(cols, rows);
    if (term::tooSmall(cols, rows)) {
        term::drawTooSmall(grid, unicode_);
    } else if (mode_ == Mode::Help) {
        term::drawHelp(grid, {help_page_, help_scroll_, unicode_});
    } else {
        term::MainMenuView view;
        view.menu = &menu_;
        view.nav = nav_;
        view.highlighted = highlighted_;
        view.unicode = unicode_;
        if (startup_.error_code != 0) {
            view.error_caption = errorCaption(startup_.error_code);
            view.cause = startupErrorMessage(startup_, params_);
        }
        term::drawMainMenu(grid, view);
        if (mode_ == Mode::Popup) {
            popup_.unicode = unicode_;
            popup_.on_top = state_.on_top != 0;
            term::drawPopup(grid, popup_);
        }
    }
    erase();
    blit(grid);
    refresh();
}

void TerminalMenu::act(KeyOutcome outcome) {
    switch (outcome.action) {
    case KeyAction::Close:
        close();
        break;
    case KeyAction::ShowPage:
    case KeyAction::Refresh:
        highlighted_ = nav_.selection;
        break;
    case KeyAction::Help:
        openHelp();
        break;
    case KeyAction::Choose:
        leaving().choose(nav_.page_index, outcome.position);
        break;
    case KeyAction::None:
        break;
    }
}

void TerminalMenu::openHelp() {
    highlighted_ = 0; // as the window: no label highlighted while the help is open
    mode_ = Mode::Help;
}

void TerminalMenu::openPopup(int anchor_col, int anchor_row) {
    if (startup_.error_code != 0) {
        return; // the window hides "O" in error mode
    }
    popup_ = {};
    popup_.anchor_col = anchor_col;
    popup_.anchor_row = anchor_row;
    mode_ = Mode::Popup;
}

void TerminalMenu::popupRun(int item) {
    mode_ = Mode::Main;
    if (item == 0) {
        toggleStyle(state_.style_index, colours_);
        setColours();
    }
    // "Immer im Vordergrund" keeps its stored value: a terminal has nothing to stay above.
}

void TerminalMenu::close() {
    leaving().closeQuery();
    closing_ = true;
}

void TerminalMenu::onMainVirtualKey(int vk) {
    if (vk == forms::vk::F1) {
        openHelp();
        return;
    }
    act(keyDown(nav_, vk));
}

void TerminalMenu::onCharacter(char32_t c) {
    if (c == U'?') {
        openHelp(); // the "?" button
        return;
    }
    act(typedCharacter(nav_, menu_, c));
}

void TerminalMenu::onMainKey(wint_t key, bool is_key) {
    if (is_key) {
        if (key == KEY_F(2)) {
            const int k = std::clamp(nav_.selection, 1, kPositionsPerGroup);
            openPopup(term::layout::labelCol(k), term::layout::buttonRow(k) + 1);
        } else if (key == KEY_MOUSE) {
            onMouse();
        } else {
            onMainVirtualKey(virtualKey(key));
        }
        return;
    }
    if (key == L'\r' || key == L'\n') {
        onMainVirtualKey(forms::vk::Return);
    } else if (key == 27) {
        // Alt+letter arrives as Esc and the letter at once; Esc alone is Esc.
        wint_t next = 0;
        nodelay(stdscr, TRUE);
        const int got = get_wch(&next);
        nodelay(stdscr, FALSE);
        if (got == OK && next >= 0x20) {
            onCharacter(static_cast<char32_t>(next));
            return;
        }
        if (got == OK) {
            unget_wch(static_cast<wchar_t>(next));
        }
        // Esc leaves the menu; in error mode it is also the window's close box.
        if (startup_.error_code != 0) {
            close();
        } else {
            onMainVirtualKey(forms::vk::Escape);
        }
    } else if (key >= 0x20) {
        onCharacter(static_cast<char32_t>(key));
    }
}

void TerminalMenu::onHelpKey(wint_t key, bool is_key) {
    const int last = term::maxHelpScroll(help_page_, unicode_);
    auto turn = [this](int page) {
        help_page_ = (page + kHelpPageCount) % kHelpPageCount;
        help_scroll_ = 0;
    };
    if (!is_key) {
        if (key == 27 || key == L'\r' || key == L'\n') {
            mode_ = Mode::Main;
            highlighted_ = nav_.selection;
        } else if (key == L'\t') {
            turn(help_page_ + 1);
        }
        return;
    }
    switch (key) {
    case KEY_LEFT:
        turn(help_page_ - 1);
        break;
    case KEY_RIGHT:
        turn(help_page_ + 1);
        break;
    case KEY_BTAB:
        turn(help_page_ - 1);
        break;
    case KEY_UP:
        help_scroll_ = std::max(0, help_scroll_ - 1);
        break;
    case KEY_DOWN:
        help_scroll_ = std::min(last, help_scroll_ + 1);
        break;
    case KEY_PPAGE:
        help_scroll_ = std::max(0, help_scroll_ - (term::help_layout::kTextRows - 1));
        break;
    case KEY_NPAGE:
        help_scroll_ = std::min(last, help_scroll_ + (term::help_layout::kTextRows - 1));
        break;
    case KEY_HOME:
        help_scroll_ = 0;
        break;
    case KEY_END:
        help_scroll_ = last;
        break;
    case KEY_ENTER:
        mode_ = Mode::Main;
        highlighted_ = nav_.selection;
        break;
    case KEY_MOUSE:
        onMouse();
        break;
    default:
        break;
    }
}

void TerminalMenu::onPopupKey(wint_t key, bool is_key) {
    if (is_key) {
        if (key == KEY_UP || key == KEY_DOWN) {
            popup_.highlighted = term::popupMove(popup_.highlighted, virtualKey(key));
        } else if (key == KEY_ENTER && popup_.highlighted >= 0) {
            popupRun(popup_.highlighted);
        } else if (key == KEY_MOUSE) {
            onMouse();
        }
        return;
    }
    if (key == 27) {
        mode_ = Mode::Main;
    } else if ((key == L'\r' || key == L'\n') && popup_.highlighted >= 0) {
        popupRun(popup_.highlighted);
    }
}

void TerminalMenu::onMouse() {
    MEVENT event{};
    if (getmouse(&event) != OK) {
        return;
    }
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    const bool press = (event.bstate & BUTTON1_PRESSED) != 0;
    const bool release = (event.bstate & BUTTON1_RELEASED) != 0;
    if (mode_ == Mode::Help) {
        if (release) {
            const int tab = term::hitHelpTab(cols, rows, unicode_, event.x, event.y);
            if (tab >= 0) {
                help_page_ = tab;
                help_scroll_ = 0;
            } else if (term::hitHelpOk(cols, rows, event.x, event.y)) {
                mode_ = Mode::Main;
                highlighted_ = nav_.selection;
            }
        }
        return;
    }
    if (mode_ == Mode::Popup) {
        if (release || (event.bstate & BUTTON3_PRESSED) != 0) {
            const int item = term::hitPopup(cols, rows, popup_, event.x, event.y);
            if (item >= 0) {
                popupRun(item);
            } else {
                mode_ = Mode::Main; // a click beside the menu closes it
            }
        }
        return;
    }
    const term::Hit hit = term::hitMainMenu(cols, rows, startup_.error_code != 0, event.x, event.y);
    if ((event.bstate & REPORT_MOUSE_POSITION) != 0) {
        // Pointing at a button previews its number; elsewhere the selection shows again.
        highlighted_ = hit.target == term::Target::Button ? hit.index : nav_.selection;
        return;
    }
    if ((event.bstate & BUTTON3_PRESSED) != 0) {
        const term::Origin o = term::blockOrigin(cols, rows);
        openPopup(event.x - o.col, event.y - o.row + 1);
        return;
    }
    if (press) {
        pressed_ = hit;
        return;
    }
    if (!release || !(hit == pressed_)) {
        return; // a click is a press and a release on the same thing
    }
    switch (hit.target) {
    case term::Target::Page:
        nav_.page_index = hit.index;
        highlighted_ = nav_.selection;
        break;
    case term::Target::Button:
        leaving().choose(nav_.page_index, hit.index);
        break;
    case term::Target::Help:
        openHelp();
        break;
    case term::Target::Previous:
        if (nav_.page_index > 0) {
            --nav_.page_index;
        }
        break;
    case term::Target::Next:
        if (nav_.page_index < kGroupCount - 1) {
            ++nav_.page_index;
        }
        break;
    case term::Target::Close:
        close();
        break;
    case term::Target::Menu:
        openPopup(term::layout::kMenuCol, term::layout::kButtonsRow - 5);
        break;
    case term::Target::None:
        break;
    }
}

// Waits for a key until the time-out's next look; false when none came.
bool TerminalMenu::readKey(wint_t& key, bool& is_key) {
    int wait = -1;
    if (inactivity_) {
        const auto left = inactivity_->nextWait(InactivityClock::Clock::now());
        wait = static_cast<int>(std::max<long long>(left.count(), 1));
    }
    timeout(wait);
    const int got = get_wch(&key);
    if (got == ERR) {
        // A terminal that went away reads as the end of input: the menu cannot go on.
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            writeErrorLine("WinKvor: Das Terminal ist nicht mehr erreichbar");
            terminateProcess(kExitCouldNotRun);
        }
        return false;
    }
    is_key = got == KEY_CODE_YES;
    keypadAsCharacter(key, is_key);
    return true;
}

void TerminalMenu::run() {
    start();
    // The line on stderr that names the error, as the window writes it. On the terminal the
    // menu is drawn on, it waits until the terminal is given back.
    const std::string problem = startupErrorMessage(startup_, params_);
    const bool stderr_on_terminal = isatty(STDERR_FILENO) != 0;
    if (!problem.empty() && !stderr_on_terminal) {
        writeErrorLine(problem);
    }
    openScreen();
    bool shown = false;
    while (!closing_) {
        draw();
        if (!shown) {
            watchdog::menuShown();
            shown = true;
        }
        wint_t key = 0;
        bool is_key = false;
        if (!readKey(key, is_key)) {
            if (inactivity_ && inactivity_->expired(InactivityClock::Clock::now())) {
                leaving().timeoutExpired();
            }
            continue;
        }
        if (is_key && key == KEY_RESIZE) {
            continue; // drawn again at the new size
        }
        if (inactivity_) {
            inactivity_->restart(InactivityClock::Clock::now());
        }
        switch (mode_) {
        case Mode::Main:
            onMainKey(key, is_key);
            break;
        case Mode::Help:
            onHelpKey(key, is_key);
            break;
        case Mode::Popup:
            onPopupKey(key, is_key);
            break;
        }
        // With the record as the key left it (a style change).
        if (inactivity_) {
            watchdog::inputSeen(state_);
        }
    }
    runBeforeProcessEnd();
    if (!problem.empty() && stderr_on_terminal) {
        writeErrorLine(problem);
    }
}

} // namespace

std::string terminalProblem() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return "kein Terminal (/dev/tty)";
    }
    std::string problem = term::terminfoProblem(fd);
    ::close(fd);
    return problem;
}

void runTerminalMenu(const Parameters& params) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        writeErrorLine("WinKvor: Das Menü kann nicht angezeigt werden: kein Terminal");
        terminateProcess(kExitCouldNotRun);
    }
    TerminalMenu menu(params, fd);
    menu.run();
}

} // namespace winkvor
