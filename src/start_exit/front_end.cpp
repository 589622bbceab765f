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

std::string terminalProblemLine(bool display_set, bool window_program_missing,
                                const std::string& window_package, const std::string& problem) {
    const std::string where =
        !display_set ? "weder im Fenster noch im Terminal"
        : window_program_missing
            ? "weder im Fenster (Paket " + window_package + " nicht installiert) noch im Terminal"
            : "im Terminal nicht";
    return "WinKvor: Das Menü kann " + where + " angezeigt werden: " + problem;
}

} // namespace winkvor
