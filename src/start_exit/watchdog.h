#pragma once

#include "start_exit/process_end.h"
#include "start_exit/state_file.h"

#include <chrono>
#include <string>

// A calling script waits for the program, so two waits must end whatever the front end's own
// thread does (a display that accepted the connection and never answers, a paint that waits
// for a thread the system would not start): the start, from exec to a menu on the screen, and
// the time-out. The watchdog holds both bounds on a thread of its own, which touches nothing of
// the front end's. Both count running time only (RunningClock): a process stopped by job
// control, say started in the background until fg brings it to the terminal, is not late.
//
// Every front end calls, on its own thread:
//   watchdog::arm(view);             the first thing in main
//   watchdog::menuShown();           once the menu has been drawn
//   watchdog::watchTimeout(...);     when the time-out starts
//   watchdog::inputSeen(state);      on every input the time-out restarts on
//   finalReturn();                   (leaving.h) before main returns
namespace winkvor::watchdog {

// From start to a menu on the screen. Past it: one line on stderr in the words of the view
// (window or terminal), exit code 255, nothing saved.
inline constexpr std::chrono::milliseconds kStartBound{std::chrono::seconds(10)};
// How long past the time-out the watchdog lets the front end end by itself, as it does
// unless its thread hangs.
inline constexpr std::chrono::milliseconds kTimeoutGrace{500};
// How long an end already under way (a choice being saved) may take before the watchdog
// completes it with its own code.
inline constexpr std::chrono::milliseconds kEndPatience{std::chrono::seconds(2)};

// Starts the watch and the start bound for the menu in `view`. Returns false when no thread
// could be started; the program then runs without the bounds.
bool arm(View view, std::chrono::milliseconds start_bound = kStartBound);
// The menu is on the screen: the start bound no longer applies.
void menuShown();
// The time-out of `span` starts now. Past it (and the grace) the process ends with 1001,
// `state` saved with last number 1001 to `state_path` (nothing saved without `save`: the error
// screen's), as the front end's own time-out does.
void watchTimeout(std::chrono::milliseconds span, const StateRecord& state,
                  const std::string& state_path, bool save = true);
// Input restarts the time-out; `state` is the record as the front end holds it now (style and
// on-top may have changed).
void inputSeen(const StateRecord& state);

// The platform's part: runs `body` on a new thread with a small stack; false when none starts.
bool startThread(void (*body)());

} // namespace winkvor::watchdog
