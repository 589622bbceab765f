#include "start_exit/front_end.h"

namespace winkvor {

bool takeTerminalOption(Parameters& params) {
    if (params.empty() || params.front() != "--terminal") {
        return false;
    }
    params.erase(params.begin());
    return true;
}

FrontEnd chooseFrontEnd(bool terminal_option, bool display_set, bool controlling_terminal) {
    if (terminal_option) {
        return FrontEnd::Terminal;
    }
    if (display_set) {
        return FrontEnd::Window;
    }
    return controlling_terminal ? FrontEnd::Terminal : FrontEnd::Neither;
}

std::string terminalProblemLine(bool display_set, const std::string& problem) {
    return std::string("WinKvor: Das Menü kann ") +
           (display_set ? "im Terminal nicht" : "weder im Fenster noch im Terminal") +
           " angezeigt werden: " + problem;
}

} // namespace winkvor
