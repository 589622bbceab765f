#pragma once

#include "start_exit/exit_codes.h"
#include "start_exit/startup.h"
#include "start_exit/state_file.h"

#include <chrono>
#include <optional>
#include <string>

namespace winkvor {

// Ends the process at once with the code. Tests install a handler that records the code
// (and may throw to unwind); the default ends the process without running destructors.
using ProcessEnder = void (*)(int exit_code);
void setProcessEnder(ProcessEnder ender);
void endProcess(int exit_code);

// A button the user chose, as its program number 1..200. There is none in error mode and none
// for a page or position outside the window's: ending with a number the user never saw would
// send the calling script down the wrong branch. The one place that makes a number an exit code.
class Choice {
public:
    static std::optional<Choice> of(const StartupResult& startup, int page_index, int position);
    int number() const { return number_; }
    friend bool operator==(const Choice&, const Choice&) = default;

private:
    explicit Choice(int number) : number_(number) {}
    int number_;
};

// What the program needs to end: the start-up result, the state record and where it lives.
struct Leaving {
    const StartupResult& startup;
    StateRecord& state;
    std::string state_path = kStateFileName;

    // Saves the program number and ends the process with it. A number that could not be saved
    // is named in one line on stderr.
    void choose(Choice choice);
    // Saves last number 0 (not in error mode); the caller then lets the window close.
    void closeQuery();
    // Saves last number 1001 and ends the process with 1001.
    void timeoutExpired();
};

// The ends from another thread than the window's (the watchdog's), for a window thread that
// hangs. A choice, the time-out and these ends never run at once: the one that comes second
// waits for the first, which ends the process; so the saved record and the exit code always
// belong to the same end. An end that is already under way on the window's thread (a choice
// being saved) is given `patience` and then completed with its own code.
//
// Saves `state` with last number 1001 and ends with 1001, as timeoutExpired does.
[[noreturn]] void endByTimeoutFromElsewhere(StateRecord state, const std::string& state_path,
                                            std::chrono::milliseconds patience);
// Ends with 255, saving nothing, after one line on stderr in the words of the view
// (cannotShowPrefix) that names `reason`.
[[noreturn]] void giveUpFromElsewhere(const char* reason, std::chrono::milliseconds patience);

// Ends with 255, saving nothing and writing no line: the user stopped the program from outside
// (a signal such as SIGTERM, Ctrl+C or Ctrl+Break in its console, the console closed). Where an
// end has saved its record, or is saving it (for up to `patience`), the process ends with that
// end's code instead: a choice whose number is in winkvor.dat ends with that number, a close
// with 0. Async-signal-safe; never called on the thread that is saving.
[[noreturn]] void endOnRequestFromElsewhere(std::chrono::milliseconds patience);

// The program starts: no end has been saved, so a request from outside ends with 255.
// installProcessGuard calls it.
void noEndYet();

// Main returns (the window was closed, its record saved): from now on no other thread saves
// or ends the process. Waits while another thread is ending it.
void finalReturn();

} // namespace winkvor
