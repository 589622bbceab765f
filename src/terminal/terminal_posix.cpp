// The menu on the controlling terminal: the window's logic, drawn with curses on /dev/tty.

#include "terminal/terminal.h"

#include "menu/menu_model.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"
#include "start_exit/watchdog.h"
#include "engine/colours.h"
#include "engine/input_decoder.h"
#include "engine/screens.h"
#include "terminal/terminal_restore_posix.h"
#include "terminal/terminfo_posix.h"
#include "engine/help_texts.h"
#include "engine/inactivity.h"
#include "engine/main_window_logic.h"
#include "engine/styles.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wctype.h>

namespace winkvor {

namespace {

using term::InputEvent;
using term::Key;
using term::Role;

constexpr short kPanelPair = 1;
constexpr short kNumberPair = 2;
constexpr short kHighlightPair = 3;

// How long the bytes of a key's sequence may take to arrive one after another; Esc alone is
// Esc once this has passed.
constexpr int kEscapeDelayMs = 50;

// The menu's keys as the window's virtual-key codes; 0 for keys the window does not know.
int virtualKey(Key key) {
    switch (key) {
    case Key::PageDown:
        return forms::vk::Next;
    case Key::PageUp:
        return forms::vk::Prior;
    case Key::Home:
        return forms::vk::Home;
    case Key::End:
        return forms::vk::End;
    case Key::Left:
        return forms::vk::Left;
    case Key::Right:
        return forms::vk::Right;
    case Key::Up:
        return forms::vk::Up;
    case Key::Down:
        return forms::vk::Down;
    case Key::Enter:
        return forms::vk::Return;
    case Key::F1:
        return forms::vk::F1;
    default:
        return 0;
    }
}

// Signals reach the menu's loop through a pipe: the window's size changed, or the process
// came back from a stop.
int signal_pipe[2] = {-1, -1};
constexpr char kResized = 'W';
constexpr char kResumed = 'C';

void notify(char what) {
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t n = ::write(signal_pipe[1], &what, 1);
    errno = saved_errno;
}

extern "C" void onWindowChange(int) {
    notify(kResized);
}

// Ctrl+Z: the terminal is given back while the process is stopped, and taken again after.
extern "C" void onStop(int) {
    term::suspendTerminal();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::kill(::getpid(), SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr); // stops here until continued
    struct sigaction again {};
    again.sa_handler = onStop;
    sigaction(SIGTSTP, &again, nullptr);
    notify(kResumed);
}

// The one way back, however the process ends: the terminal as it was, then the lines written
// on stderr while the menu covered it.
void giveTerminalBack() {
    term::restoreTerminal();
    releaseErrorLines();
}

void installSignalHandlers() {
    if (pipe(signal_pipe) != 0) {
        return;
    }
    for (const int fd : signal_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = onWindowChange;
    sigaction(SIGWINCH, &action, nullptr);
    action.sa_handler = onStop;
    sigaction(SIGTSTP, &action, nullptr);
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
    void wait();
    void onSignals();
    void onInput(const InputEvent& e);
    void onMainInput(const InputEvent& e);
    void onMainVirtualKey(int vk);
    void onCharacter(char32_t c, bool alt);
    void onHelpInput(const InputEvent& e);
    void onPopupInput(const InputEvent& e);
    void onMouse(const term::MouseReport& m);
    void act(KeyOutcome outcome);
    void openHelp();
    void closeHelp();
    void openPopup(int anchor_col, int anchor_row);
    void popupRun(int item);
    void close();
    bool tooSmall() const;
    Leaving leaving() { return Leaving{startup_, state_}; }

    Parameters params_;
    int fd_;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    bool unicode_ = false;
    bool colour_ = false;
    bool mouse_ = false;
    termios menu_modes_{};
    term::InputDecoder decoder_{false};
    std::vector<InputEvent> events_;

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
    decoder_ = term::InputDecoder(unicode_);
    // The way back is set before the first byte goes to the terminal: whatever ends the
    // process from here on gives the terminal back.
    term::saveTerminalModes(fd_);
    const term::TerminalDescription described = term::describeTerminal(fd_);
    mouse_ = described.mouse;
    term::setRestoreSequence(described.restore);
    if (isatty(STDERR_FILENO) != 0) {
        holdErrorLines();
    }
    setBeforeProcessEnd(giveTerminalBack);
    // Before curses starts, so that it leaves both signals to the menu.
    installSignalHandlers();
    // Ctrl+S and Ctrl+Q are plain keys while the menu runs: output stopped before the start
    // goes on, and nothing can stop it while the menu runs (only a signal could end it then).
    term::resumeOutput(fd_);
    out_ = fdopen(fd_, "w");
    in_ = fdopen(dup(fd_), "r");
    screen_ = newterm(nullptr, out_, in_);
    if (screen_ == nullptr) {
        writeErrorLine("WinKvor: Das Menü kann im Terminal nicht angezeigt werden");
        terminateProcess(kExitCouldNotRun);
    }
    cbreak(); // Ctrl+C stays a signal: it ends with 255, as in the window
    noecho();
    nonl();
    curs_set(0);
    def_prog_mode();
    tcgetattr(fd_, &menu_modes_); // the modes the menu runs in, to take again after a stop
    std::fputs(term::startSequence(false, mouse_).c_str(), out_);
    std::fflush(out_);
    colour_ = has_colors() && std::getenv("NO_COLOR") == nullptr;
    if (colour_) {
        start_color();
        use_default_colors();
        colour_ = COLORS >= 8 && COLOR_PAIRS > kHighlightPair;
    }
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
                // Not bold in colour: terminals draw bold black as grey, which reads badly
                // on the highlight's colour.
                attr = colour_ ? A_NORMAL : A_REVERSE | A_BOLD;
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

bool TerminalMenu::tooSmall() const {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    return term::tooSmall(cols, rows);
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
    move(grid.cursorRow(), grid.cursorCol());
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

void TerminalMenu::closeHelp() {
    mode_ = Mode::Main;
    highlighted_ = nav_.selection;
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

void TerminalMenu::onCharacter(char32_t c, bool alt) {
    if (!unicode_) {
        // A byte of the locale's character set; one that is no character is dropped.
        const wint_t wide = btowc(static_cast<int>(c));
        if (wide == WEOF || iswprint(wide) == 0) {
            return;
        }
        c = static_cast<char32_t>(wide);
    }
    if (alt) {
        // Alt and a letter is that letter's button; Alt with anything else does nothing.
        if (const int position = acceleratorPosition(menu_, nav_.page_index, c)) {
            leaving().choose(nav_.page_index, position);
        }
        return;
    }
    if (c == U'?') {
        openHelp(); // the "?" button
        return;
    }
    act(typedCharacter(nav_, menu_, c));
}

void TerminalMenu::onInput(const InputEvent& e) {
    if (tooSmall()) {
        // Nothing of the menu can be seen: only the way out acts.
        if (e.key == Key::Escape) {
            close();
        }
        return;
    }
    switch (mode_) {
    case Mode::Main:
        onMainInput(e);
        break;
    case Mode::Help:
        onHelpInput(e);
        break;
    case Mode::Popup:
        onPopupInput(e);
        break;
    }
}

void TerminalMenu::onMainInput(const InputEvent& e) {
    switch (e.key) {
    case Key::Character:
        onCharacter(e.character, e.alt);
        break;
    case Key::Mouse:
        onMouse(e.mouse);
        break;
    case Key::F2: {
        const int k = std::clamp(nav_.selection, 1, kPositionsPerGroup);
        openPopup(term::layout::labelCol(k), term::layout::buttonRow(k) + 1);
        break;
    }
    case Key::Escape:
        // Esc leaves the menu; in error mode it is also the window's close box.
        if (startup_.error_code != 0) {
            close();
        } else {
            onMainVirtualKey(forms::vk::Escape);
        }
        break;
    default:
        if (const int vk = virtualKey(e.key)) {
            onMainVirtualKey(vk);
        }
        break;
    }
}

void TerminalMenu::onHelpInput(const InputEvent& e) {
    const int last = term::maxHelpScroll(help_page_, unicode_);
    auto turn = [this](int page) {
        help_page_ = (page + kHelpPageCount) % kHelpPageCount;
        help_scroll_ = 0;
    };
    switch (e.key) {
    case Key::Escape:
    case Key::Enter:
        closeHelp();
        break;
    case Key::Tab:
    case Key::Right:
        turn(help_page_ + 1);
        break;
    case Key::BackTab:
    case Key::Left:
        turn(help_page_ - 1);
        break;
    case Key::Up:
        help_scroll_ = std::max(0, help_scroll_ - 1);
        break;
    case Key::Down:
        help_scroll_ = std::min(last, help_scroll_ + 1);
        break;
    case Key::PageUp:
        help_scroll_ = std::max(0, help_scroll_ - (term::help_layout::kTextRows - 1));
        break;
    case Key::PageDown:
        help_scroll_ = std::min(last, help_scroll_ + (term::help_layout::kTextRows - 1));
        break;
    case Key::Home:
        help_scroll_ = 0;
        break;
    case Key::End:
        help_scroll_ = last;
        break;
    case Key::Mouse:
        onMouse(e.mouse);
        break;
    default:
        break;
    }
}

void TerminalMenu::onPopupInput(const InputEvent& e) {
    switch (e.key) {
    case Key::Up:
    case Key::Down:
        popup_.highlighted = term::popupMove(popup_.highlighted, virtualKey(e.key));
        break;
    case Key::Enter:
        if (popup_.highlighted >= 0) {
            popupRun(popup_.highlighted);
        }
        break;
    case Key::Escape:
        mode_ = Mode::Main;
        break;
    case Key::Mouse:
        onMouse(e.mouse);
        break;
    default:
        break;
    }
}

void TerminalMenu::onMouse(const term::MouseReport& m) {
    using term::MouseAction;
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    const bool press = m.action == MouseAction::Press && m.button == 0;
    const bool release = m.action == MouseAction::Release && m.button == 0;
    const bool menu_press = m.action == MouseAction::Press && m.button == 2;
    if (mode_ == Mode::Help) {
        if (release) {
            const int tab = term::hitHelpTab(cols, rows, unicode_, m.col, m.row);
            if (tab >= 0) {
                help_page_ = tab;
                help_scroll_ = 0;
            } else if (term::hitHelpOk(cols, rows, m.col, m.row)) {
                closeHelp();
            }
        }
        return;
    }
    if (mode_ == Mode::Popup) {
        if (release || menu_press) {
            const int item = term::hitPopup(cols, rows, popup_, m.col, m.row);
            if (item >= 0) {
                popupRun(item);
            } else {
                mode_ = Mode::Main; // a click beside the menu closes it
            }
        }
        return;
    }
    const term::Hit hit = term::hitMainMenu(cols, rows, startup_.error_code != 0, m.col, m.row);
    if (m.action == MouseAction::Motion) {
        // Pointing at a button previews its number; elsewhere the selection shows again.
        highlighted_ = hit.target == term::Target::Button ? hit.index : nav_.selection;
        return;
    }
    if (menu_press) {
        const term::Origin o = term::blockOrigin(cols, rows);
        openPopup(m.col - o.col, m.row - o.row + 1);
        return;
    }
    if (press) {
        pressed_ = hit;
        return;
    }
    if (!release || !(hit == pressed_)) {
        return; // a click is a press and a release on the same thing
    }
    pressed_ = {};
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

// What came from a signal: a new size, or a return from a stop, after which the terminal is
// set up again as at the start and drawn anew.
void TerminalMenu::onSignals() {
    char what[64];
    ssize_t n = 0;
    bool resized = false;
    bool resumed = false;
    while ((n = ::read(signal_pipe[0], what, sizeof what)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            resized = resized || what[i] == kResized;
            resumed = resumed || what[i] == kResumed;
        }
    }
    if (resumed) {
        tcsetattr(fd_, TCSANOW, &menu_modes_);
        term::resumeOutput(fd_);
        std::fputs(term::startSequence(true, mouse_).c_str(), out_);
        std::fflush(out_);
        resized = true; // the window may have changed meanwhile; drawn anew below
    }
    if (resized) {
        winsize size{};
        if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
            resizeterm(size.ws_row, size.ws_col);
        }
        clearok(curscr, TRUE);
    }
}

// Waits for input until the time-out's next look, and decodes it into events_.
void TerminalMenu::wait() {
    int timeout_ms = -1;
    if (decoder_.waiting()) {
        timeout_ms = kEscapeDelayMs;
    } else if (inactivity_) {
        const auto left = inactivity_->nextWait(InactivityClock::Clock::now());
        timeout_ms = static_cast<int>(std::clamp<long long>(left.count(), 1, 1 << 30));
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
    const int ready = poll(fds, signal_pipe[0] >= 0 ? 2 : 1, timeout_ms);
    if (ready < 0) {
        return; // a signal: its pipe is read on the next round
    }
    if (ready == 0) {
        if (decoder_.waiting()) {
            decoder_.flush(events_);
        }
        return;
    }
    if ((fds[1].revents & POLLIN) != 0) {
        onSignals();
    }
    if (fds[0].revents == 0) {
        return;
    }
    char bytes[4096];
    const ssize_t n = ::read(fd_, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), events_);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // A terminal that went away reads as the end of input: the menu cannot go on.
        writeErrorLine("WinKvor: Das Terminal ist nicht mehr erreichbar");
        terminateProcess(kExitCouldNotRun);
    }
}

void TerminalMenu::run() {
    start();
    openScreen();
    // The line on stderr that names the error, as the window writes it; held while the menu
    // covers the terminal.
    if (const std::string problem = startupErrorMessage(startup_, params_); !problem.empty()) {
        writeErrorLine(problem);
    }
    bool shown = false;
    while (!closing_) {
        draw();
        if (!shown) {
            watchdog::menuShown();
            shown = true;
        }
        events_.clear();
        wait();
        if (inactivity_ && inactivity_->expired(InactivityClock::Clock::now()) && events_.empty()) {
            leaving().timeoutExpired();
        }
        for (const InputEvent& e : events_) {
            if (inactivity_) {
                inactivity_->restart(InactivityClock::Clock::now());
            }
            onInput(e);
            // With the record as the input left it (a style change).
            if (inactivity_) {
                watchdog::inputSeen(state_);
            }
            if (closing_) {
                break;
            }
        }
    }
    runBeforeProcessEnd();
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
