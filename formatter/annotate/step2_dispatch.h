// The step 2 command table.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// Runs the step 2 command named by keyword (upper-cased), its arguments read from the rest of
// the current line; an unknown keyword is reported and the run goes on.
void dispatch_step2_command(FormatterRun& run, const char* keyword);

}  // namespace zan
