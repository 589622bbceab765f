/*
 * Holds process-wide state for the end of a run in atomics, and ends the process with 255 when the
 * menu cannot be shown or a fault strikes. The three ending functions keep one order: run the
 * hook, write the reason to stderr, terminate.
 */
#include "start_exit/process_end.h"

#include "platform/build_platform.h"
#include "start_exit/exit_codes.h"

#include "start_exit/standard_streams.h"
#include "text/translate.h"

#include <atomic>
#include <string>

namespace winkvor {

namespace {
std::atomic<BeforeEndHook> before_end{nullptr};
// A signal handler may load the hook; an atomic built on a lock could hang it when the interrupted
// thread holds that lock.
static_assert(std::atomic<BeforeEndHook>::is_always_lock_free);
} // namespace

void setBeforeProcessEnd(BeforeEndHook hook) {
    before_end.store(hook);
}

void runBeforeProcessEnd() {
    // Loaded once, so that a hook removed by another thread between test and call does not become
    // a null call.
    if (const BeforeEndHook hook = before_end.load()) {
        hook();
    }
}

namespace {
std::atomic<EndRecorder> end_recorder{nullptr};
} // namespace

void setEndRecorder(EndRecorder recorder) {
    end_recorder.store(recorder);
}

void runEndRecorder(int exit_code) {
    // The exchange takes the pointer out as it reads it, so of two threads arriving together only
    // one runs the recorder.
    if (const EndRecorder recorder = end_recorder.exchange(nullptr)) {
        recorder(exit_code);
    }
}

namespace {
std::atomic<View> view{View::Window};
std::atomic<bool> shown{false};
} // namespace

void setView(View v) {
    view.store(v);
}

const char* cannotShowPrefix() {
    switch (view.load()) {
    case View::Terminal:
        return tr("WinKvor: Das Menü kann im Terminal nicht angezeigt werden: ");
    case View::Console:
        return tr("WinKvor: Das Menü kann in der Konsole nicht angezeigt werden: ");
    case View::Window:
        break;
    }
    return tr("WinKvor: Das Fenster kann nicht angezeigt werden: ");
}

void setMenuShown() {
    shown.store(true);
}

bool menuWasShown() {
    return shown.load();
}

void giveUp(const char* reason) {
    // terminateProcess runs the hook a second time, which is one reason why a hook must bear being
    // repeated.
    runBeforeProcessEnd();
    writeErrorLine(cannotShowPrefix(), reason != nullptr ? reason : "");
    terminateProcess(kExitCouldNotRun);
}

void endByFault(const char* what) {
    runBeforeProcessEnd();
    writeErrorLine(menuWasShown() ? tr("WinKvor: Das Programm bricht ab: ") : cannotShowPrefix(),
                   what);
    terminateProcess(kExitCouldNotRun, false);
}

void giveUpWithoutWindow(const char* reason) {
    runBeforeProcessEnd();
    // With a null reason no line is written, whereas giveUp would still write its prefix.
    if (reason != nullptr) {
        // On Windows the console program shows the menu where no window can be.
        const std::string tail =
            platform::kWindowsBuild
                ? std::string(reason) + tr("; das Menü in der Konsole zeigt \"WinKvor --terminal\" "
                                           "(WinKvor.com)")
                : std::string(reason);
        writeErrorLine(tr("WinKvor: Das Fenster kann nicht angezeigt werden: "), tail);
    }
    terminateProcess(kExitCouldNotRun);
}

} // namespace winkvor
