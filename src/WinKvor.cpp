// The program entry: the menu in a window or on the terminal. On POSIX the window is a program
// of its own (WinKvor-window), started in this process when a window is wanted, so that the
// terminal menu starts without loading the window toolkit; elsewhere the window runs here. On
// Windows this is built twice: WinKvor.exe for the window subsystem and WinKvor.com, the same
// program for the console subsystem (WINKVOR_CONSOLE_PROGRAM), which the shells wait for.

#include "answers/answers_view.h"
#include "answers/environment.h"
#include "platform/environment.h"
#include "start_exit/command_line.h"
#include "start_exit/front_end.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/process_guard.h"
#include "start_exit/standard_streams.h"
#include "start_exit/startup.h"
#include "start_exit/usage.h"
#include "start_exit/watchdog.h"
#include "text/translate.h"
#include "trace/trace.h"
#include "window/window_main.h"
#ifdef _WIN32
#include "console/console.h"
#endif
#ifdef WINKVOR_TERMINAL
#include "terminal/terminal.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

#ifdef WINKVOR_TERMINAL
bool displaySet() {
#ifdef __APPLE__
    return true; // the window needs no X or Wayland display there
#else
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
#endif
}

bool controllingTerminal() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// The menu on the terminal; ends the process, with 0 when it was left without a choice. Whether
// a display was set and the window program is missing go into the line when the terminal cannot be
// used.
[[noreturn]] void showInTerminal(const winkvor::Parameters& params, bool display_set,
                                 bool window_missing) {
    const std::string problem = winkvor::terminalProblem();
    if (!problem.empty()) {
        winkvor::writeErrorLine(winkvor::terminalProblemLine(display_set, window_missing,
                                                             WINKVOR_WINDOW_PACKAGE, problem));
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
    winkvor::watchdog::arm(winkvor::View::Terminal);
    winkvor::runTerminalMenu(params);
    winkvor::finalReturn();
    winkvor::trace::finish(winkvor::kExitNoChoice);
    winkvor::disarmProcessGuard();
    std::fflush(nullptr);
    std::exit(winkvor::kExitNoChoice);
}

// The window program beside this one (the build tree) or in the library directory of the
// installation (bin/../libexec/winkvor); empty when neither is there, as when its package is
// not installed.
std::string windowProgram(const char* argv0) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string dir = n > 0 ? self.substr(0, static_cast<std::size_t>(n)) : std::string(argv0);
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    for (const char* relative :
         {"WinKvor-window", "../" WINKVOR_LIBEXEC_DIR "/winkvor/WinKvor-window"}) {
        std::string program = dir + relative;
        if (::access(program.c_str(), X_OK) == 0) {
            return program;
        }
    }
    return {};
}

// Starts the window program in this process, with the same arguments.
[[noreturn]] void execWindowProgram(const std::string& program, char** argv) {
    if (!program.empty()) {
        ::execv(program.c_str(), argv);
    }
    winkvor::giveUpWithoutWindow(winkvor::tr("das Fensterprogramm WinKvor-window fehlt"));
}
#endif

#ifdef WINKVOR_CONSOLE_PROGRAM
// The menu in this program's console; ends the process, with 0 when it was left without a choice.
[[noreturn]] void showInConsole(const winkvor::Parameters& params) {
    const std::string problem = winkvor::consoleProblem();
    if (!problem.empty()) {
        winkvor::writeErrorLine(
            winkvor::tr("WinKvor: Das Menü kann in der Konsole nicht angezeigt werden: "), problem);
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
    winkvor::watchdog::arm(winkvor::View::Console);
    winkvor::runConsoleMenu(params);
    winkvor::finalReturn();
    winkvor::trace::finish(winkvor::kExitNoChoice);
    winkvor::disarmProcessGuard();
    std::fflush(nullptr);
    std::exit(winkvor::kExitNoChoice);
}
#endif

// Chooses the window or the terminal; only the window returns.
void chooseTerminalOrWindow(const winkvor::Parameters& params, bool terminal_option,
                            [[maybe_unused]] bool window_program) {
#ifdef WINKVOR_TERMINAL
    const bool display_set = displaySet();
    switch (winkvor::chooseFrontEnd(terminal_option, display_set, controllingTerminal(),
                                    window_program)) {
    case winkvor::FrontEnd::Window:
        return;
    case winkvor::FrontEnd::Terminal:
        showInTerminal(params, display_set, !terminal_option && !window_program);
    case winkvor::FrontEnd::Neither:
        winkvor::writeErrorLine(winkvor::tr("WinKvor: Das Menü kann nicht angezeigt werden: "
                                            "keine Anzeige (DISPLAY, WAYLAND_DISPLAY) und kein "
                                            "Terminal (über SSH \"ssh -t\" verwenden)"));
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    case winkvor::FrontEnd::WindowProgramMissing:
        winkvor::writeErrorLine(
            winkvor::trf("WinKvor: Das Menü kann nicht angezeigt werden: das Fensterprogramm "
                         "fehlt (Paket %s installieren) und es gibt kein Terminal",
                         {WINKVOR_WINDOW_PACKAGE}));
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
#else
    // Over SSH, in a service or a scheduled task the window station has no visible desktop: a
    // window there would never be seen, so the console menu is shown where there is a console.
#ifdef WINKVOR_CONSOLE_PROGRAM
    const bool console = winkvor::consoleProblem().empty();
#else
    const bool console = false; // a window program has no console of its own
#endif
    // The desktop is asked only where it decides: asking loads the window's DLLs. Where no
    // window can be created at all (Wine without an X display), a console shows the menu.
    const bool desktop = !terminal_option && winkvor::visibleDesktop() &&
                         (!console || winkvor::windowCanBeCreated());
    switch (winkvor::chooseWindowsFrontEnd(terminal_option, desktop, console)) {
    case winkvor::FrontEnd::Window:
        return;
    case winkvor::FrontEnd::Terminal:
#ifdef WINKVOR_CONSOLE_PROGRAM
        showInConsole(params);
#else
        (void)params;
        winkvor::showUsageText(winkvor::tr("WinKvor: WinKvor.exe zeigt das Menü nur im Fenster; "
                                           "das Menü in der Konsole zeigt \"WinKvor --terminal\" "
                                           "(WinKvor.com).\n"));
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
#endif
    case winkvor::FrontEnd::Neither:
    case winkvor::FrontEnd::WindowProgramMissing:
        winkvor::writeErrorLine(winkvor::tr("WinKvor: Das Menü kann nicht angezeigt werden: "
                                            "kein sichtbarer Desktop und keine Konsole; in einer "
                                            "Konsole zeigt \"WinKvor --terminal\" (WinKvor.com) "
                                            "das Menü"));
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
#endif
}

} // namespace

// The name the trace gives this program.
#if defined(WINKVOR_CONSOLE_PROGRAM)
constexpr const char* kProgramName = "WinKvor.com";
#elif defined(_WIN32)
constexpr const char* kProgramName = "WinKvor.exe";
#else
constexpr const char* kProgramName = "WinKvor";
#endif

int main(int argc, char** argv) {
    // A signal from here on ends with 255, never with 128 + its number.
    winkvor::installProcessGuard();
    winkvor::openClosedStandardStreams();
    winkvor::Parameters params = winkvor::programParameters(argc, argv);
    const winkvor::ProgramOptions options = winkvor::takeProgramOptions(params);
    const bool after_option_end = !params.empty() && params.front() == "--";
    // --help and --version are answered before the toolkit starts.
    if (const std::optional<int> code = winkvor::answerUsageRequest(params)) {
        winkvor::disarmProcessGuard();
        return *code;
    }
    for (const std::string& line : winkvor::ignoredParameterLines(params, after_option_end)) {
        winkvor::writeErrorLine(line);
    }
    winkvor::trace::begin(kProgramName, params,
                          winkvor::platform::environmentVariable(winkvor::answers::kTraceVariable),
                          options.print_label);
    // Answers from a file: nothing is shown, so neither a display nor a terminal is needed.
    if (const std::optional<int> code = winkvor::answers::answerFromFileIfAsked(params)) {
        winkvor::disarmProcessGuard();
        return *code;
    }
#ifdef WINKVOR_TERMINAL
    const std::string window_program = windowProgram(argv[0]);
    chooseTerminalOrWindow(params, options.terminal, !window_program.empty());
    execWindowProgram(window_program, argv);
#else
    chooseTerminalOrWindow(params, options.terminal, true);
    const int code = winkvor::runWindow(argc, argv, params);
    winkvor::trace::finish(code);
    winkvor::disarmProcessGuard();
    return code;
#endif
}
