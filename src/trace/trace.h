#pragma once

// What a call leaves behind besides its exit code: a line in the trace file named by
// WINKVOR_TRACE, and with --print-label the chosen button's label on stdout. The program
// starts the record, the menu and the answers fill it in, and the process's end writes it.

#include "menu/menu_model.h"
#include "start_exit/command_line.h"
#include "start_exit/startup.h"
#include "trace/call_record.h"

#include <cstdint>
#include <optional>
#include <string>

namespace winkvor::trace {

// Starts the record of this call and has every end of the process write it (the trace file,
// when one is named; the label, when print_label is set): terminateProcess and finish() below.
// Without a trace file and without print_label nothing is kept.
void begin(const char* program, const Parameters& params,
           const std::optional<std::string>& trace_file, bool print_label);

// The menu has started: how its file was read, the error, the page and the selected button.
void menuStarted(const StartupResult& startup, const std::string& error_cause, int page_index,
                 int selection);
// The answer file and line the answer came from; `problem` when it did not end the menu.
void answered(const std::string& file, std::uint64_t line, const std::string& text,
              const std::string& problem = {});
// The choice that ends the menu, by its program number.
void chosen(const MenuModel& menu, int number);

// Writes what the call leaves behind, once, for the exit code it ends with; main calls this
// before it returns, terminateProcess on every other end that runs no signal handler.
void finish(int exit_code);

// The record so far (for the tests).
CallRecord current();

// "WinKvor: Die Spur kann nicht in \"trace.jsonl\" geschrieben werden: ..." when the
// trace could not be written: the one line on stderr it costs.
std::string traceProblemLine(const std::string& trace_file, const std::string& problem);

} // namespace winkvor::trace
