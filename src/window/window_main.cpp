#include "window/window_main.h"

#include "forms/forms.h"
#include "start_exit/leaving.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "start_exit/startup.h"
#include "start_exit/watchdog.h"
#include "window/help_window.h"
#include "window/main_window.h"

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

    MainWindow main_window(params);
    if (const std::string problem = main_window.engine().errorLine(); !problem.empty()) {
        writeErrorLine(problem);
    }
    main_window.show();

    // The help window is built right after the main window has reached the screen, so that
    // building it does not delay the first sight of the menu; F1 before then builds it at once.
    std::unique_ptr<HelpWindow> help_window;
    auto createHelp = [&main_window, &help_window]() -> HelpWindow* {
        if (!help_window) {
            help_window = std::make_unique<HelpWindow>(
                [&main_window] { return main_window.panelColour(); }, &main_window);
        }
        return help_window.get();
    };
    main_window.setHelpWindowFactory(createHelp);
    forms::Timer help_timer;
    help_timer.onTimeout = [&main_window, &createHelp] { main_window.setHelpWindow(createHelp()); };
    help_timer.start(std::chrono::milliseconds(50));

    // The watchdog learns of input once the window has handled it, with the record as it is
    // then (a style or on-top change).
    forms::Timer input_handled;
    input_handled.onTimeout = [&main_window] { main_window.engine().inputHandled(); };
    app->onUserInput = [&main_window, &input_handled] {
        main_window.userInput();
        input_handled.start(std::chrono::milliseconds(0));
    };
    app->onMainFormDrawn = [] { watchdog::menuShown(); };

    app->run(main_window);
    finalReturn();
    return kExitNoChoice;
}

} // namespace winkvor
