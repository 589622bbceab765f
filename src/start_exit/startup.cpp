#include "start_exit/startup.h"

#include "menu/menu_reader.h"
#include "menu/printable.h"
#include "start_exit/timeout.h"

namespace winkvor {

namespace {

bool isPreselectFlag(const std::string& param) {
    return param == "p" || param == "P";
}

} // namespace

std::string startupErrorMessage(const StartupResult& result, const Parameters& params) {
    if (result.error_code == 1) {
        return "WinKvor: Fehler 01: Es wurde keine Menüdatei angegeben.";
    }
    if (result.error_code != 2 || params.empty()) {
        return std::string();
    }
    const char* cause = "kann nicht gelesen werden";
    switch (result.menu_problem) {
    case OpenProblem::PathTooLong:
        cause = "hat einen Pfad mit mehr als 259 Zeichen";
        break;
    case OpenProblem::NotFound:
        cause = "existiert nicht";
        break;
    case OpenProblem::IsDirectory:
        cause = "ist ein Verzeichnis";
        break;
    case OpenProblem::NotAFile:
        cause = "ist keine gewöhnliche Datei";
        break;
    case OpenProblem::InUse:
        cause = "ist von einem anderen Programm zum Schreiben geöffnet";
        break;
    case OpenProblem::NoAccess:
    case OpenProblem::None:
        break;
    }
    return "WinKvor: Fehler 02: Die Menüdatei \"" +
           printableFileName(params[0], Unprintable::QuestionMark) + "\" " + cause + ".";
}

StartupResult startUp(const Parameters& params, MenuModel& model) {
    model = MenuModel{};
    StartupResult result;
    if (params.empty()) {
        result.error_code = 1;
        return result;
    }
    const MenuFileRead read = readMenuFile(params[0], model);
    if (read.problem != OpenProblem::None) {
        result.menu_problem = read.problem;
        result.error_code = 2;
        return result;
    }
    result.menu_read_failed = read.read_failed;
    if (params.size() >= 2) {
        const auto seconds = convertTimeout(params[1]);
        if (seconds && *seconds > 0) {
            result.timeout_requested = true;
            result.timeout_seconds = *seconds;
        }
    }
    result.preselect_flag = (params.size() >= 2 && isPreselectFlag(params[1])) ||
                            (params.size() >= 3 && isPreselectFlag(params[2]));
    return result;
}

} // namespace winkvor
