// Opening and closing files with a report on failure.
#pragma once

#include <cstdio>

namespace zan {

// Opens name with mode ("r", "w"). On failure reports "Cannot Open File: <name>"; then
// ends the run when exit_flag is exactly 1, otherwise returns null.
std::FILE* open_or_report(const char* name, const char* mode, int exit_flag);

// Closes stream; returns 0, or after reporting "Error closing File" ends the run when
// exit_flag is exactly 1, otherwise returns the non-zero result of the close.
int close_or_report(std::FILE* stream, int exit_flag);

}  // namespace zan
