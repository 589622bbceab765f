#pragma once

namespace winkvor {

// The one way the program's process ends other than returning from main: at once, with the
// code, without destructors or atexit handlers. The C streams are flushed first, so nothing
// written so far is lost.
[[noreturn]] void terminateProcess(int exit_code);

} // namespace winkvor
