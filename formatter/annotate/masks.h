// The MASK command: computing a yes/no plane from the alignment and applying it.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// MASK <qualifier> ...: reads the qualifier and its arguments from the current line.
void run_mask_command(FormatterRun& run);

}  // namespace zan
