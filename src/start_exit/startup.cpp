/*
 * Turns the command line into a StartupResult and a filled MenuModel, and puts the reason into
 * words when that fails. startUp comes first; startupErrorCause then makes a sentence from its
 * error code and menu problem, and startupErrorMessage sets the program's name and the error
 * number in front. Both steps need the same parameters, since the sentence takes the file name
 * from them again.
 */
#include "start_exit/startup.h"

#include "menu/menu_reader.h"
#include "menu/printable.h"
#include "start_exit/timeout.h"
#include "text/translate.h"

#include <vector>

namespace winkvor {

namespace {

// In UTF-8 each byte after a character's first has the form 10xxxxxx: "ü" is C3 BC, and BC & C0
// gives 80, so only C3 counts as a start.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// "C:\\Daten\\sehr\\lang\\menue.dat" with limit 16 -> "C:\\Daten...menue.dat": a name longer
// than the limit (in characters) keeps its beginning and its end, the file's own name.
std::string shortenedInTheMiddle(const std::string& name, std::size_t limit) {
    std::vector<std::size_t> starts; // the byte offset of each character
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!isContinuationByte(name[i])) {
            starts.push_back(i);
        }
    }
    const std::string dots = "...";
    if (starts.size() <= limit || limit <= dots.size()) {
        return name;
    }
    // Limit 16 leaves 13 characters beside the dots: 4 from the front and 9 from the end. The
    // limit is above 3 here, so tail is at least 1 and the index below stays inside starts.
    // Cutting at these offsets keeps multi-byte characters whole.
    const std::size_t kept = limit - dots.size();
    const std::size_t head = kept / 3;
    const std::size_t tail = kept - head;
    return name.substr(0, starts[head]) + dots + name.substr(starts[starts.size() - tail]);
}

bool isPreselectFlag(const std::string& param) {
    return param == "p" || param == "P";
}

} // namespace

std::string startupErrorCause(const StartupResult& result, const Parameters& params,
                              std::size_t name_limit) {
    if (result.error_code == 1) {
        return tr("Es wurde keine Menüdatei angegeben.");
    }
    if (result.error_code != 2 || params.empty()) {
        return std::string();
    }
    // The general sentence stays for NoAccess and None; the other cases replace it with a more
    // exact one. tr runs once, after the choice.
    const char* cause = textId("Die Menüdatei \"%s\" kann nicht gelesen werden.");
    switch (result.menu_problem) {
    case OpenProblem::PathTooLong:
        cause = textId("Die Menüdatei \"%s\" hat einen Pfad mit mehr als 259 Zeichen.");
        break;
    case OpenProblem::NotFound:
        cause = textId("Die Menüdatei \"%s\" existiert nicht.");
        break;
    case OpenProblem::IsDirectory:
        cause = textId("Die Menüdatei \"%s\" ist ein Verzeichnis.");
        break;
    case OpenProblem::NotAFile:
        cause = textId("Die Menüdatei \"%s\" ist keine gewöhnliche Datei.");
        break;
    case OpenProblem::InUse:
        cause =
            textId("Die Menüdatei \"%s\" ist von einem anderen Programm zum Schreiben geöffnet.");
        break;
    case OpenProblem::NoAccess:
    case OpenProblem::None:
        break;
    }
    return formatText(tr(cause),
                      {shortenedInTheMiddle(printableFileName(params[0], Unprintable::QuestionMark),
                                            name_limit)});
}

std::string startupErrorMessage(const StartupResult& result, const Parameters& params) {
    const std::string cause = startupErrorCause(result, params);
    if (cause.empty()) {
        return cause;
    }
    // The 0 belongs to the text: code 2 reads "Fehler 02".
    return trf("WinKvor: Fehler 0%d: %s", {result.error_code, cause});
}

StartupResult startUp(const Parameters& params, MenuModel& model) {
    // Emptied before the first return, so a call without parameters leaves no entries of an
    // earlier menu behind.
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
    // A read that breaks off keeps error code 0, so the start goes on; loadState looks at this
    // flag and falls back to its defaults.
    result.menu_read_failed = read.read_failed;
    result.menu_encoding = read.encoding;
    // A timeout that does not convert, or is zero or negative, is no error: the request just stays
    // unset.
    if (params.size() >= 2) {
        const auto seconds = convertTimeout(params[1]);
        if (seconds && *seconds > 0) {
            result.timeout_requested = true;
            result.timeout_seconds = *seconds;
        }
    }
    // The flag may stand in place of the timeout or after it: "menu.dat p" and "menu.dat 30 p"
    // both set it.
    result.preselect_flag = (params.size() >= 2 && isPreselectFlag(params[1])) ||
                            (params.size() >= 3 && isPreselectFlag(params[2]));
    return result;
}

} // namespace winkvor
