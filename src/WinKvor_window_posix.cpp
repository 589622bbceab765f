// The window program on POSIX: WinKvor starts it (exec, same process) when the menu goes into a
// window, so that the terminal menu never loads the window toolkit.

#include "answers/answers_view.h"
#include "answers/environment.h"
#include "platform/environment.h"
#include "start_exit/command_line.h"
#include "start_exit/front_end.h"
#include "start_exit/leaving.h"
#include "start_exit/process_guard.h"
#include "start_exit/standard_streams.h"
#include "start_exit/usage.h"
#include "trace/trace.h"
#include "window/window_main.h"

#include <optional>

int main(int argc, char** argv) {
    // A signal from here on ends with 255, never with 128 + its number.
    winkvor::installProcessGuard();
    winkvor::openClosedStandardStreams();
    winkvor::Parameters params = winkvor::programParameters(argc, argv);
    const winkvor::ProgramOptions options = winkvor::takeProgramOptions(params);
    if (const std::optional<int> code = winkvor::answerUsageRequest(params)) {
        winkvor::disarmProcessGuard();
        return *code;
    }
    winkvor::trace::begin("WinKvor-window", params,
                          winkvor::platform::environmentVariable(winkvor::answers::kTraceVariable),
                          options.print_label);
    // WinKvor answers from a file itself; a direct call does the same.
    if (const std::optional<int> code = winkvor::answers::answerFromFileIfAsked(params)) {
        winkvor::disarmProcessGuard();
        return *code;
    }
    const int code = winkvor::runWindow(argc, argv, params);
    winkvor::trace::finish(code);
    winkvor::disarmProcessGuard();
    return code;
}
