/*
 * Ends the process through a replaceable function, with a plain exit when none is set or when it
 * returns.
 */
#include "forms/process_ender.h"

#include "forms/forms.h"

#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {
void (*current_ender)(int) = nullptr;
} // namespace

void setProcessEnder(void (*end)(int exit_code)) {
    current_ender = end;
}

void endProcess(int exit_code) {
    if (current_ender != nullptr) {
        current_ender(exit_code);
    }
    // _Exit skips stdio's own flushing, so buffered output would be lost without this.
    std::fflush(nullptr);
    std::_Exit(exit_code);
}

} // namespace forms
