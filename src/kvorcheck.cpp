#include "checker/console.h"
#include "checker/output.h"
#include "text/translate.h"

#include <sstream>

// The report is written whole at the end: to a console as characters, to a pipe or file as
// UTF-8. Nobody reading it any more (a closed pipe) ends with 2, quietly.
int main(int argc, char** argv) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = winkvor::runKvorcheck(winkvor::consoleArguments(argc, argv), out, err);
    winkvor::writeStandardError(err.str());
    switch (winkvor::writeStandardOutput(out.str())) {
    case winkvor::OutputResult::Written:
        return status;
    case winkvor::OutputResult::ReaderGone:
        return 2;
    case winkvor::OutputResult::Failed:
        break;
    }
    winkvor::writeStandardError(
        winkvor::tr("kvorcheck: Die Ausgabe konnte nicht geschrieben werden.\n"));
    return 2;
}
