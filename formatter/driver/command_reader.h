// Reading a command file line by line; the arguments are read through formatter/state/arguments.h.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// Reads the next line into run.line (at most MAX_INPUT_LEN - 1 characters), echoes it unless
// silent, and tokenizes it. Returns false at end of file; otherwise keyword is the first
// token upper-cased, or null when the line holds no token. A read error is fatal.
bool read_command_line(FormatterRun& run, const char*& keyword);

}  // namespace zan
