/*
 * Copies argv without the program name, its bytes unchanged, and needs no console setup.
 */
#include "tools/console.h"

namespace winkvor {

std::vector<std::string> consoleArguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return args;
}

void prepareConsoleOutput() {}

} // namespace winkvor
