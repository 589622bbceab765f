#pragma once

namespace winkvor {

// The one way the program's process ends other than returning from main: at once, with the
// code, without destructors or atexit handlers. The C streams are flushed first, so nothing
// written so far is lost; a thread that cannot know where the others stand (a hanging one may
// hold a stream's lock) ends without flushing.
[[noreturn]] void terminateProcess(int exit_code, bool flush_streams = true);

// A step that must happen before the process ends, however it ends: the terminal front end
// gives the terminal back here. terminateProcess runs it, also from a signal handler, so it
// must be async-signal-safe (write, tcsetattr). The hook stays set after it ran: a signal
// that arrives while another thread is still running it must find it, so a hook has to be
// safe to run again, and complete when run again. Null removes it.
using BeforeEndHook = void (*)();
void setBeforeProcessEnd(BeforeEndHook hook);
// Runs the hook, if one is set; terminateProcess calls this first.
void runBeforeProcessEnd();

// Ends the program that cannot show its window (no display, the display refused or lost, the
// window destroyed by another program): one line on stderr naming the reason, when there is one,
// and exit code 255. Example: "WinKvor: Das Fenster kann nicht angezeigt werden: cannot open
// display :7".
[[noreturn]] void giveUpWithoutWindow(const char* reason);

} // namespace winkvor
