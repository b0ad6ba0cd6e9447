// The step 1 command handler: every settings keyword of a command file before SETUP.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// Runs the step 1 command named by keyword (upper-cased), its arguments read from the rest of
// the current line. Returns true for SETUP, which ends step 1. An unknown keyword, a file that
// cannot be opened or a setting out of bounds ends the run with a fatal report.
bool run_step1_command(FormatterRun& run, const char* keyword);

}  // namespace zan
