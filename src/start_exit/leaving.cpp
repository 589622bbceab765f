#include "start_exit/leaving.h"

#include "menu/menu_model.h"
#include "start_exit/process_end.h"
#include "start_exit/standard_streams.h"
#include "text/translate.h"

#include <atomic>
#include <mutex>

#include <string>

namespace winkvor {

namespace {

// Held by the end under way, from its save to the process's end; a handler in a test that
// returns from endProcess lets it go again. Never destroyed: main may return holding it.
std::timed_mutex& ending = *new std::timed_mutex;
std::atomic<int> ending_with{kExitCouldNotRun};

// A choice ends the program "at once".
void endNow(int exit_code) {
    terminateProcess(exit_code);
}

ProcessEnder current_ender = endNow;

} // namespace

void setProcessEnder(ProcessEnder ender) {
    current_ender = ender != nullptr ? ender : endNow;
}

void endProcess(int exit_code) {
    current_ender(exit_code);
}

std::optional<Choice> Choice::of(const StartupResult& startup, int page_index, int position) {
    if (startup.error_code != 0 || page_index < 0 || page_index >= kPageCount || position < 1 ||
        position > kPositionsPerPage) {
        return std::nullopt;
    }
    static_assert(programNumber(0, 1) == kExitFirstButton &&
                  programNumber(kPageCount - 1, kPositionsPerPage) == kExitLastButton);
    return Choice(programNumber(page_index, position));
}

void Leaving::choose(Choice choice) {
    const int number = choice.number();
    const std::lock_guard<std::timed_mutex> hold(ending);
    ending_with = number;
    state.last_number = number;
    // A failed save does not change the exit code; the caller's script learns of it on stderr.
    if (!saveState(state, state_path)) {
        writeErrorLine(trf("WinKvor: Die Wahl %d konnte nicht in \"%s\" gespeichert werden.",
                           {number, state_path}));
    }
    endProcess(number);
}

void Leaving::closeQuery() {
    // In error mode the saved style, on-top setting and last choice survive a mistyped call.
    if (startup.error_code != 0) {
        return;
    }
    const std::lock_guard<std::timed_mutex> hold(ending);
    state.last_number = 0;
    saveState(state, state_path);
}

void Leaving::timeoutExpired() {
    if (startup.error_code != 0) {
        return;
    }
    const std::lock_guard<std::timed_mutex> hold(ending);
    ending_with = kExitTimeout;
    state.last_number = kExitTimeout;
    saveState(state, state_path);
    endProcess(kExitTimeout);
}

namespace {

// Becomes the one end under way, or completes the end that is (with its code) when it does
// not finish within the patience. The C streams are left alone: the window's thread may hold
// their locks, wherever it hangs.
void takeTheEnd(std::chrono::milliseconds patience) {
    if (!ending.try_lock_for(patience)) {
        terminateProcess(ending_with.load(), false);
    }
}

} // namespace

void endByTimeoutFromElsewhere(StateRecord state, const std::string& state_path,
                               std::chrono::milliseconds patience) {
    takeTheEnd(patience);
    ending_with = kExitTimeout;
    state.last_number = kExitTimeout;
    saveState(state, state_path);
    terminateProcess(kExitTimeout, false);
}

void giveUpFromElsewhere(const char* reason, std::chrono::milliseconds patience) {
    takeTheEnd(patience);
    ending_with = kExitCouldNotRun;
    runBeforeProcessEnd(); // the terminal given back first: the line stays on it
    writeErrorLine(cannotShowPrefix(), reason);
    terminateProcess(kExitCouldNotRun, false);
}

void endOnRequestFromElsewhere(std::chrono::milliseconds patience) {
    takeTheEnd(patience);
    ending_with = kExitCouldNotRun;
    terminateProcess(kExitCouldNotRun, false);
}

void finalReturn() {
    ending.lock(); // kept: the process is ending
    ending_with = kExitNoChoice;
}

} // namespace winkvor
