// Reading a command file line by line, and the arguments of the current line.
#pragma once

#include "formatter/driver/formatter_run.h"

namespace zan {

// Reads the next line into run.line (at most MAX_INPUT_LEN - 1 characters), echoes it unless
// silent, and tokenizes it. Returns false at end of file; otherwise keyword is the first
// token upper-cased, or null when the line holds no token. A read error is fatal.
bool read_command_line(FormatterRun& run, const char*& keyword);

// The next argument token of the current line, or null when the line has no more.
const char* next_arg(FormatterRun& run);

// The next argument as an integer (lenient); a missing argument reads as 0.
int read_int_arg(FormatterRun& run);

// The next argument as a real in double precision (lenient); a missing argument reads as 0.
double read_real_arg(FormatterRun& run);

// A progress message on err_stream, left out when the run is silent.
void say(const FormatterRun& run, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace zan
