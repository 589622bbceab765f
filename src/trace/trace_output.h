#pragma once

// The platform's part of the trace (trace_output_{posix,win32}.cpp).

#include <string>
#include <string_view>

namespace winkvor::trace {

// Appends one whole line to the file, creating it when missing: under a lock and at the file's
// end, so that lines of processes that write at the same moment never mix. A device (such as
// /dev/stderr) is written as it is. Returns why it failed; empty when it did not.
std::string appendLine(const std::string& path, std::string_view line);

// Writes a text and a line end to stdout: on Windows to a console as characters, and in the
// console's code page to a pipe or a file, which is what cmd's "for /f" and PowerShell read.
bool writeOutputLine(std::string_view utf8);

// The process's current folder as UTF-8; empty when it cannot be read.
std::string currentFolder();

} // namespace winkvor::trace
