#include "start_exit/running_clock.h"
#include "start_exit/watchdog.h"

#include <cerrno>
#include <csignal>

#include <pthread.h>

namespace winkvor::watchdog {

namespace {

void (*thread_body)() = nullptr;

extern "C" void* runBody(void*) {
    thread_body();
    return nullptr;
}

} // namespace

// A small stack, so that the thread starts where memory is short (the toolkit's own threads
// may then fail, which is what the watch is for). Signals are left to the program's other
// threads.
bool startThread(void (*body)()) {
    thread_body = body;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, runBody, nullptr) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

} // namespace winkvor::watchdog

namespace winkvor::running_clock {

namespace {

extern "C" void onResumed(int) {
    const int saved_errno = errno;
    noteResumed();
    errno = saved_errno;
}

} // namespace

// Interrupted calls go on where they can, as without the handler.
bool watchResumes() {
    struct sigaction action {};
    action.sa_handler = onResumed;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGCONT, &action, nullptr) == 0;
}

} // namespace winkvor::running_clock
