#include "tools/output.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return winkvor::runKvorcheck(args, std::cout, std::cerr);
}
