#include "window/window_main.h"

#include "forms/forms.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "start_exit/startup.h"
#include "start_exit/watchdog.h"
#include "window/main_window.h"
#include "window/help_window.h"

#include <chrono>
#include <memory>
#include <string>

namespace winkvor {

int runWindow(int argc, char** argv, const Parameters& params) {
    watchdog::arm(View::Window);
    keepStderrForOwnLines();
    std::string why_not;
    std::unique_ptr<forms::Application> app =
        forms::Application::create(argc, argv, giveUpWithoutWindow, why_not);
    if (!app) {
        giveUpWithoutWindow(why_not.c_str());
    }
    app->setTitle("Kvor_win");

    TForm1 Form1(params);
    const std::string problem = startupErrorMessage(Form1.startup(), params);
    if (!problem.empty()) {
        writeErrorLine(problem);
    }
    if (Form1.startup().timeout_requested && Form1.startup().error_code == 0) {
        watchdog::watchTimeout(std::chrono::seconds(Form1.startup().timeout_seconds), Form1.state(),
                               kStateFileName);
    }
    Form1.show();

    // The help window is built right after the main window has reached the screen, so that
    // building it does not delay the first sight of the menu; F1 before then builds it at once.
    std::unique_ptr<TForm2> Form2;
    auto createHelp = [&Form1, &Form2]() -> TForm2* {
        if (!Form2) {
            Form2 = std::make_unique<TForm2>([&Form1] { return Form1.panelColour(); }, &Form1);
        }
        return Form2.get();
    };
    Form1.setHelpWindowFactory(createHelp);
    forms::Timer help_timer;
    help_timer.onTimeout = [&Form1, &createHelp] { Form1.setHelpWindow(createHelp()); };
    help_timer.start(std::chrono::milliseconds(50));

    // The watchdog learns of input once the window has handled it, with the record as it is
    // then (a style or on-top change).
    forms::Timer input_handled;
    input_handled.onTimeout = [&Form1] { watchdog::inputSeen(Form1.state()); };
    app->onUserInput = [&Form1, &input_handled] {
        Form1.userInput();
        input_handled.start(std::chrono::milliseconds(0));
    };
    app->onMainFormDrawn = [] { watchdog::menuShown(); };

    app->run(Form1);
    finalReturn();
    return kExitNoChoice;
}

} // namespace winkvor
