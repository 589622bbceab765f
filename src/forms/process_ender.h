#pragma once

namespace forms {

// Ends the process with the code through the ender the program set (setProcessEnder).
[[noreturn]] void endProcess(int exit_code);

} // namespace forms
