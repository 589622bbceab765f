/*
 * Takes argv as already split and passes it to parametersFromArgv.
 */
#include "start_exit/command_line.h"

namespace winkvor {

Parameters programParameters(int argc, const char* const* argv) {
    return parametersFromArgv(argc, argv);
}

} // namespace winkvor
