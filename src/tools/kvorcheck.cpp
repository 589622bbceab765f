/*
 * Prepares the console before any output, then returns the check's result as exit code.
 */
#include "tools/console.h"
#include "tools/output.h"

#include <iostream>

int main(int argc, char** argv) {
    winkvor::prepareConsoleOutput();
    return winkvor::runKvorcheck(winkvor::consoleArguments(argc, argv), std::cout, std::cerr);
}
