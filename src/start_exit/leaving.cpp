#include "start_exit/leaving.h"

#include "menu/menu_model.h"
#include "start_exit/process_end.h"
#include "start_exit/process_guard.h"
#include "start_exit/standard_streams.h"
#include "text/translate.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace winkvor {

namespace {

// Held by the end under way, from its save to the process's end; a handler in a test that
// returns from endProcess lets it go again. Never destroyed: main may return holding it.
std::timed_mutex& ending = *new std::timed_mutex;

// Which end the process's end belongs to, for the requests from outside (a signal, Ctrl+C in the
// console), which cannot wait for the lock: nobody yet (they end with 255 and save nothing), a
// request, or the exit code of an end whose record is written or being written.
constexpr int kNobody = -1;
constexpr int kRequest = -2;
std::atomic<int> claimed{kNobody};
// The claiming end is writing its record.
std::atomic<bool> saving{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// An end that saves its record claims the process's end before the save, on a thread that then
// holds off the requests from outside: a request that comes later waits for the record and ends
// with the end's code, so the record and the exit code always belong to the same end. The claim
// fails when a request came first; that request is ending the process on another thread.
class SavedEnd {
public:
    explicit SavedEnd(int code) : held_(holdEndRequests()) {
        saving = true;
        previous_ = claimed.load();
        do {
            if (previous_ == kRequest) {
                saving = false;
                return;
            }
        } while (!claimed.compare_exchange_weak(previous_, code));
        ok_ = true;
    }
    // The process goes on after this end (a close): the claim stays, and requests from outside
    // end with its code from now on.
    void keep() {
        kept_ = true;
        saving = false;
    }
    // Reached only where the process goes on: after a close, or in a test whose handler returns
    // from endProcess.
    ~SavedEnd() {
        if (ok_ && !kept_) {
            claimed = previous_;
        }
        saving = false;
        releaseEndRequests(held_);
    }
    SavedEnd(const SavedEnd&) = delete;
    SavedEnd& operator=(const SavedEnd&) = delete;

    bool ok() const { return ok_; }
    // The record is written, or could not be: a request now ends with the end's code at once.
    void saved() const { saving = false; }

private:
    std::uint64_t held_;
    int previous_ = kNobody;
    bool ok_ = false;
    bool kept_ = false;
};

// The code an end already claimed ends with; 255 when none did.
int claimedCode() {
    const int code = claimed.load();
    return code >= 0 ? code : kExitCouldNotRun;
}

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
    const SavedEnd end(number);
    if (!end.ok()) {
        endProcess(kExitCouldNotRun);
        return;
    }
    state.last_number = number;
    // A failed save does not change the exit code; the caller's script learns of it on stderr.
    if (!saveState(state, state_path)) {
        writeErrorLine(trf("WinKvor: Die Wahl %d konnte nicht in \"%s\" gespeichert werden.",
                           {number, state_path}));
    }
    end.saved();
    endProcess(number);
}

void Leaving::closeQuery() {
    // In error mode the saved style, on-top setting and last choice survive a mistyped call.
    if (startup.error_code != 0) {
        return;
    }
    const std::lock_guard<std::timed_mutex> hold(ending);
    SavedEnd end(kExitNoChoice);
    if (!end.ok()) {
        return; // a request from outside is ending the program with 255
    }
    state.last_number = 0;
    saveState(state, state_path);
    end.keep();
}

void Leaving::timeoutExpired() {
    if (startup.error_code != 0) {
        return;
    }
    const std::lock_guard<std::timed_mutex> hold(ending);
    const SavedEnd end(kExitTimeout);
    if (!end.ok()) {
        endProcess(kExitCouldNotRun);
        return;
    }
    state.last_number = kExitTimeout;
    saveState(state, state_path);
    end.saved();
    endProcess(kExitTimeout);
}

namespace {

// Becomes the one end under way, or completes the end that is (with its code) when it does
// not finish within the patience. The C streams are left alone: the window's thread may hold
// their locks, wherever it hangs.
void takeTheEnd(std::chrono::milliseconds patience) {
    if (!ending.try_lock_for(patience)) {
        terminateProcess(claimedCode(), false);
    }
}

} // namespace

void endByTimeoutFromElsewhere(StateRecord state, const std::string& state_path,
                               std::chrono::milliseconds patience) {
    takeTheEnd(patience);
    const SavedEnd end(kExitTimeout);
    if (!end.ok()) {
        terminateProcess(kExitCouldNotRun, false);
    }
    state.last_number = kExitTimeout;
    saveState(state, state_path);
    terminateProcess(kExitTimeout, false);
}

void giveUpFromElsewhere(const char* reason, std::chrono::milliseconds patience) {
    takeTheEnd(patience);
    claimed = kRequest;
    runBeforeProcessEnd(); // the terminal given back first: the line stays on it
    writeErrorLine(cannotShowPrefix(), reason);
    terminateProcess(kExitCouldNotRun, false);
}

// Async-signal-safe: atomics, clock_gettime and nanosleep, and terminateProcess.
void endOnRequestFromElsewhere(std::chrono::milliseconds patience) {
    int code = kNobody;
    if (claimed.compare_exchange_strong(code, kRequest) || code == kRequest) {
        terminateProcess(kExitCouldNotRun, false);
    }
    // An end's record is written or being written: the process ends with that end's code, by
    // the end's own thread or, where that does not come, here.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (saving.load() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    terminateProcess(code, false);
}

void noEndYet() {
    claimed = kNobody;
    saving = false;
}

void finalReturn() {
    ending.lock(); // kept: the process is ending
    int code = claimed.load();
    while (code != kRequest && !claimed.compare_exchange_weak(code, kExitNoChoice)) {
    }
}

} // namespace winkvor
