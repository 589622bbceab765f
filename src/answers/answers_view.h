#pragma once

#include "start_exit/command_line.h"

#include <optional>
#include <string>

namespace winkvor::answers {

// The menu answered from the file instead of a person, drawing nothing: takes the next unused
// line of the answer file and ends as the menu would have for that input, with the same exit
// code, winkvor.dat and stderr lines. No answer left, a file that cannot be read, a line that
// is no answer or does not end the menu: one line on stderr naming the file and the line, and
// 255 at once. Returns only when the answer closed the menu without a choice (exit code 0).
int runAnswers(const std::string& answer_file, const Parameters& params);

// Both programs' way in: when WINKVOR_ANSWERS names a file, the menu is answered from it and the
// call's end recorded (the trace line, the label); returns the exit code. Nothing otherwise.
std::optional<int> answerFromFileIfAsked(const Parameters& params);

} // namespace winkvor::answers
