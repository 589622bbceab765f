#pragma once

// Whole byte strings to a file, a pipe or a terminal, without the C library's buffer.

#include <string_view>

namespace winkvor::platform {

#ifdef _WIN32
using FileHandle = void*; // a HANDLE
#else
using FileHandle = int; // a file descriptor
#endif

// Writes all of `bytes`, going on after a write that took only part of them (and, on POSIX,
// after one a signal interrupted). False at the first failure, errno or GetLastError() saying
// why. Takes no memory; async-signal-safe on POSIX.
bool writeAll(FileHandle file, std::string_view bytes);

} // namespace winkvor::platform
