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

// What the call leaves behind at its end besides the exit code (its trace line, the chosen
// label): run once, with the code, by terminateProcess when it flushes the streams (an end that
// runs no signal handler) and by main before it returns. Null removes it.
using EndRecorder = void (*)(int exit_code);
void setEndRecorder(EndRecorder recorder);
void runEndRecorder(int exit_code);

// Where the menu is shown; the lines that say it cannot be shown name it.
enum class View { Window, Terminal, Console };
void setView(View view);
// The start of such a line: "WinKvor: Das Fenster kann nicht angezeigt werden: ",
// "WinKvor: Das Menü kann im Terminal nicht angezeigt werden: " or, for the Windows console,
// "WinKvor: Das Menü kann in der Konsole nicht angezeigt werden: ".
const char* cannotShowPrefix();
// The menu has been on the screen: a crash from now on says that the program crashed, not that
// the menu cannot be shown.
void setMenuShown();
bool menuWasShown();

// Ends with 255 after one line on stderr in the words of the view, naming `reason`. The terminal
// is given back before the line is written, so that the line stays on it.
[[noreturn]] void giveUp(const char* reason);

// Ends with 255 after one line on stderr naming `what` went wrong (a crash, memory run out): in
// the words of the view while the menu has not been on the screen, otherwise as the program's
// end. Async-signal-safe; the C streams are not flushed.
[[noreturn]] void endByFault(const char* what);

// Ends the program that cannot show its window (no display, the display refused or lost, the
// window destroyed by another program): one line on stderr naming the reason, when there is one,
// and exit code 255. Example: "WinKvor: Das Fenster kann nicht angezeigt werden: cannot open
// display :7".
[[noreturn]] void giveUpWithoutWindow(const char* reason);

} // namespace winkvor
