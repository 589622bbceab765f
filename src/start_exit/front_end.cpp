/*
 * Picks the place where the menu appears and words the message for a terminal that cannot show it.
 * The terminal option is taken from the front of the parameters; in the choice it outranks
 * whatever display and terminal there are.
 */
#include "start_exit/front_end.h"

#include "text/translate.h"

namespace winkvor {

ProgramOptions takeProgramOptions(Parameters& params) {
    ProgramOptions options;
    while (!params.empty()) {
        if (params.front() == "--terminal") {
            options.terminal = true;
        } else if (params.front() == "--print-label") {
            options.print_label = true;
        } else {
            // The first other parameter ends the scan and stays in place, so {"m.dat",
            // "--terminal"} is left whole.
            break;
        }
        params.erase(params.begin());
    }
    return options;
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
    // No terminal is left here, so a display that is set means window_program was false.
    return display_set ? FrontEnd::WindowProgramMissing : FrontEnd::Neither;
}

std::string terminalProblemLine(bool display_set, bool window_program_missing,
                                const std::string& window_package, const std::string& problem) {
    // Tested first: without a display the package goes unnamed, even when window_program_missing
    // is true.
    if (!display_set) {
        return trf("WinKvor: Das Menü kann weder im Fenster noch im Terminal angezeigt werden: %s",
                   {problem});
    }
    if (window_program_missing) {
        return trf("WinKvor: Das Menü kann weder im Fenster (Paket %s nicht installiert) noch "
                   "im Terminal angezeigt werden: %s",
                   {window_package, problem});
    }
    return trf("WinKvor: Das Menü kann im Terminal nicht angezeigt werden: %s", {problem});
}

} // namespace winkvor
