#include "start_exit/front_end.h"

namespace winkvor {

bool takeTerminalOption(Parameters& params) {
    if (params.empty() || params.front() != "--terminal") {
        return false;
    }
    params.erase(params.begin());
    return true;
}

FrontEnd chooseFrontEnd(bool terminal_option, bool display_set, bool controlling_terminal,
                        bool window_program) {
    if (terminal_option) {
        return FrontEnd::Terminal;
    }
    if (display_set && window_program) {
        return FrontEnd::Window;
    }
    if (controlling_terminal) {
        return FrontEnd::Terminal;
    }
    return display_set ? FrontEnd::WindowProgramMissing : FrontEnd::Neither;
}

} // namespace winkvor
