#pragma once

namespace winkvor {

// The one way the program's process ends other than returning from main: at once, with the
// code, without destructors or atexit handlers. The C streams are flushed first, so nothing
// written so far is lost; a thread that cannot know where the others stand (a hanging one may
// hold a stream's lock) ends without flushing.
[[noreturn]] void terminateProcess(int exit_code, bool flush_streams = true);

// Ends the program that cannot show its window (no display, the display refused or lost, the
// window destroyed by another program): one line on stderr naming the reason, when there is one,
// and exit code 255. Example: "WinKvor: Das Fenster kann nicht angezeigt werden: cannot open
// display :7".
[[noreturn]] void giveUpWithoutWindow(const char* reason);

} // namespace winkvor
