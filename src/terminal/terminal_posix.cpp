// The menu on the controlling terminal: the text screen, drawn with curses on /dev/tty
// and fed with the keys and mouse reports decoded from it.

#include "terminal/terminal.h"

#include "engine/menu_driver.h"
#include "engine/menu_engine.h"
#include "start_exit/exit_codes.h"
#include "start_exit/process_end.h"
#include "start_exit/running_clock.h"
#include "start_exit/standard_streams.h"
#include "start_exit/watchdog.h"
#include "terminal/terminal_restore_posix.h"
#include "terminal/terminfo_posix.h"
#include "text/translate.h"
#include "text_screen/colours.h"
#include "text_screen/input_decoder.h"
#include "text_screen/text_menu.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdint>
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

void installStopHandler();

// Ctrl+Z: the terminal is given back while the process is stopped, and taken again after.
// Started from a script's subshell, the menu is not the job's leader: the subshell stops at
// once, and the shell takes the terminal back and may continue the job (fg) while this still
// runs. So the terminal is given back with SIGTTOU and SIGTTIN held off (the handler's mask),
// which would otherwise stop the process here as one in the background; and when a
// continuation came meanwhile, the process does not stop itself after it, where nobody would
// continue it again.
extern "C" void onStop(int) {
    const std::uint64_t resumed_before = running_clock::resumptions();
    term::suspendTerminal();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, nullptr);
    if (running_clock::resumptions() == resumed_before) {
        sigset_t tstp;
        sigemptyset(&tstp);
        sigaddset(&tstp, SIGTSTP);
        ::kill(::getpid(), SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &tstp, nullptr); // stops here until continued
    }
    installStopHandler();
    notify(kResumed);
}

void installStopHandler() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTTOU);
    sigaddset(&action.sa_mask, SIGTTIN);
    action.sa_flags = SA_RESTART;
    action.sa_handler = onStop;
    sigaction(SIGTSTP, &action, nullptr);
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
    installStopHandler();
}

class TerminalMenu {
public:
    TerminalMenu(const Parameters& params, int fd) : engine_(params), driver_(engine_), fd_(fd) {}
    void run();

private:
    void openScreen();
    void setColours();
    void draw();
    void blit(const term::Grid& grid);
    void wait();
    void onSignals();
    void flushIfDue();
    void show(const MenuUpdate& update);
    bool toCharacter(InputEvent& e) const;

    MenuEngine engine_;
    MenuDriver driver_;
    std::optional<term::TextMenu> screen_menu_;
    int fd_;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    bool unicode_ = false;
    bool colour_ = false;
    bool mouse_ = false;
    termios menu_modes_{};
    term::InputDecoder decoder_{false};
    std::chrono::steady_clock::time_point last_bytes_; // when the decoder was fed last
    std::vector<InputEvent> events_;
};

void TerminalMenu::openScreen() {
    std::setlocale(LC_ALL, "");
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    decoder_ = term::InputDecoder(unicode_);
    screen_menu_.emplace(engine_, unicode_);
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
    // The size is the terminal's own (TIOCGWINSZ): LINES and COLUMNS exported by a shell may
    // be stale, and curses would take them over it.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    screen_ = newterm(nullptr, out_, in_);
    if (screen_ == nullptr) {
        writeErrorLine(tr("WinKvor: Das Menü kann im Terminal nicht angezeigt werden"));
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
    const StyleColors& colours = engine_.colours();
    const auto pair = [](short number, forms::Color c) {
        init_pair(number, static_cast<short>(term::textColourOn(c)),
                  static_cast<short>(term::terminalColour(c, COLORS)));
    };
    pair(kPanelPair, colours.panel);
    pair(kNumberPair, colours.number);
    pair(kHighlightPair, colours.highlight);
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

void TerminalMenu::draw() {
    int rows = 0, cols = 0;
    getmaxyx(stdscr, rows, cols);
    screen_menu_->resize(cols, rows);
    term::Grid grid(cols, rows);
    screen_menu_->draw(grid);
    erase();
    blit(grid);
    move(grid.cursorRow(), grid.cursorCol());
    refresh();
}

// The rest is drawn anew on each round; only the colour pairs are set here.
void TerminalMenu::show(const MenuUpdate& update) {
    if (update.colours) {
        setColours();
    }
}

// A byte of the locale's character set as a character; false for one that is no character.
bool TerminalMenu::toCharacter(InputEvent& e) const {
    if (unicode_ || e.key != Key::Character) {
        return true;
    }
    const wint_t wide = btowc(static_cast<int>(e.character));
    if (wide == WEOF || iswprint(wide) == 0) {
        return false;
    }
    e.character = static_cast<char32_t>(wide);
    return true;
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

// A pause as long as the decoder's patience since the last bytes: what it holds is flushed
// (a lone Esc is Esc, a sequence cut off goes).
void TerminalMenu::flushIfDue() {
    if (decoder_.waiting() &&
        std::chrono::steady_clock::now() >= last_bytes_ + decoder_.patience()) {
        decoder_.flush(events_);
    }
}

// Waits for input until the time-out's next look or the end of the decoder's patience, and
// decodes it into events_.
void TerminalMenu::wait() {
    long long timeout_ms = -1;
    if (const auto left = engine_.nextTick()) {
        timeout_ms = std::clamp<long long>(left->count(), 1, 1 << 30);
    }
    if (decoder_.waiting()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            last_bytes_ + decoder_.patience() - std::chrono::steady_clock::now());
        const long long patience_ms = std::max<long long>(left.count(), 0);
        timeout_ms = timeout_ms < 0 ? patience_ms : std::min(timeout_ms, patience_ms);
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}};
    const int ready = poll(fds, signal_pipe[0] >= 0 ? 2 : 1, static_cast<int>(timeout_ms));
    if (ready < 0) {
        return; // a signal: its pipe is read on the next round
    }
    flushIfDue(); // before the bytes that came after the pause
    if (ready == 0) {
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
        last_bytes_ = std::chrono::steady_clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // A terminal that went away reads as the end of input: the menu cannot go on.
        writeErrorLine(tr("WinKvor: Das Terminal ist nicht mehr erreichbar"));
        terminateProcess(kExitCouldNotRun);
    }
}

void TerminalMenu::run() {
    engine_.start();
    openScreen();
    // The line on stderr that names the error, as the window writes it; held while the menu
    // covers the terminal.
    if (const std::string problem = engine_.errorLine(); !problem.empty()) {
        writeErrorLine(problem);
    }
    bool shown = false;
    // A choice and the time-out end the process inside the driver; a close without a choice
    // leaves the loop, which gives the terminal back.
    while (!driver_.closed()) {
        draw();
        if (!shown) {
            watchdog::menuShown();
            shown = true;
        }
        events_.clear();
        wait();
        if (events_.empty()) {
            driver_.tick();
        }
        for (InputEvent& e : events_) {
            show(driver_.input(
                [&] { return toCharacter(e) ? screen_menu_->input(e) : MenuUpdate{}; }));
            if (driver_.closed()) {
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
        return tr("kein Terminal (/dev/tty; über SSH \"ssh -t\" verwenden)");
    }
    std::string problem = term::terminfoProblem(fd);
    ::close(fd);
    return problem;
}

void runTerminalMenu(const Parameters& params) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        writeErrorLine(tr("WinKvor: Das Menü kann nicht angezeigt werden: kein Terminal"));
        terminateProcess(kExitCouldNotRun);
    }
    TerminalMenu menu(params, fd);
    menu.run();
}

} // namespace winkvor
