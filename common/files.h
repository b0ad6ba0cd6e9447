// Opening and closing files with a report on failure.
#pragma once

#include <cstdio>

namespace zan {

// Opens name with mode as std::fopen does; every file of the suite is opened through it, so a
// test or a fuzzing harness can serve files from memory instead (set_file_opener).
std::FILE* open_file(const char* name, const char* mode);

// Replaces how open_file opens files; null restores std::fopen.
using FileOpener = std::FILE* (*)(const char* name, const char* mode);
void set_file_opener(FileOpener opener);

// Opens name with mode ("r", "w"). On failure reports "Cannot Open File: <name>"; then
// ends the run when exit_flag is exactly 1, otherwise returns null.
std::FILE* open_or_report(const char* name, const char* mode, int exit_flag);

// Closes stream; returns 0, or after reporting "Error closing File" ends the run when
// exit_flag is exactly 1, otherwise returns the non-zero result of the close.
int close_or_report(std::FILE* stream, int exit_flag);

// Whether name is the regular file that stream reads or writes, so that opening name for
// writing would empty it. False for a null stream, a missing file or a non-regular file.
bool names_file_of(const char* name, std::FILE* stream);

}  // namespace zan
