// The program entry: the window or the terminal; for the window the application, the main
// window (whose creation runs the start-up), the help window, and the event loop. A choice ends
// the process from inside the loop.

#include "forms/forms.h"
#include "start_exit/command_line.h"
#include "start_exit/front_end.h"
#include "start_exit/process_end.h"
#include "start_exit/process_guard.h"
#include "start_exit/startup.h"
#include "start_exit/usage.h"
#include "ui/Kvor32.h"
#include "ui/Unit2.h"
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

// The menu on the terminal; returns when it was left without a choice.
[[noreturn]] void showInTerminal(const winkvor::Parameters& params, bool display_set) {
    const std::string problem = winkvor::terminalProblem();
    if (!problem.empty()) {
        std::fprintf(stderr, "WinKvor: Das Menü kann %s nicht angezeigt werden: %s\n",
                     display_set ? "im Terminal" : "weder im Fenster noch im Terminal",
                     problem.c_str());
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
    winkvor::runTerminalMenu(params);
    winkvor::disarmProcessGuard();
    std::fflush(nullptr);
    std::exit(winkvor::kExitNoChoice);
}
#endif

// Chooses the window or the terminal; only the window returns.
void chooseTerminalOrWindow(const winkvor::Parameters& params, bool terminal_option) {
#ifdef WINKVOR_TERMINAL
    const bool display_set = displaySet();
    switch (winkvor::chooseFrontEnd(terminal_option, display_set, controllingTerminal())) {
    case winkvor::FrontEnd::Window:
        return;
    case winkvor::FrontEnd::Terminal:
        showInTerminal(params, display_set);
    case winkvor::FrontEnd::Neither:
        std::fprintf(stderr, "WinKvor: Das Menü kann nicht angezeigt werden: keine Anzeige "
                             "(DISPLAY, WAYLAND_DISPLAY) und kein Terminal\n");
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
#else
    (void)params;
    if (terminal_option) {
        winkvor::showUsageText("WinKvor: --terminal gibt es nur unter Linux und anderen "
                               "POSIX-Systemen; hier zeigt WinKvor sein Fenster.\n");
        winkvor::terminateProcess(winkvor::kExitCouldNotRun);
    }
#endif
}

} // namespace

int main(int argc, char** argv) {
    winkvor::Parameters params = winkvor::programParameters(argc, argv);
    const bool terminal_option = winkvor::takeTerminalOption(params);
    // --help and --version are answered before the guard and the toolkit start.
    if (const std::optional<int> code = winkvor::answerUsageRequest(params)) {
        return *code;
    }
    winkvor::installProcessGuard();
    chooseTerminalOrWindow(params, terminal_option);

    std::string why_not;
    std::unique_ptr<forms::Application> app =
        forms::Application::create(argc, argv, winkvor::giveUpWithoutWindow, why_not);
    if (!app) {
        winkvor::giveUpWithoutWindow(why_not.c_str());
    }
    app->setTitle("Kvor_win");

    winkvor::TForm1 Form1(params);
    const std::string problem = winkvor::startupErrorMessage(Form1.startup(), params);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::fflush(stderr);
    }
    Form1.show();

    // The help window is built right after the main window has reached the screen, so that
    // building it does not delay the first sight of the menu; F1 before then builds it at once.
    std::unique_ptr<winkvor::TForm2> Form2;
    auto createHelp = [&Form1, &Form2]() -> winkvor::TForm2* {
        if (!Form2) {
            Form2 =
                std::make_unique<winkvor::TForm2>([&Form1] { return Form1.panelColour(); }, &Form1);
        }
        return Form2.get();
    };
    Form1.setHelpWindowFactory(createHelp);
    forms::Timer help_timer;
    help_timer.onTimeout = [&Form1, &createHelp] { Form1.setHelpWindow(createHelp()); };
    help_timer.start(std::chrono::milliseconds(50));

    app->onUserInput = [&Form1] { Form1.userInput(); };

    app->run(Form1);
    winkvor::disarmProcessGuard();
    return 0;
}
