// The document header on the run's output stream: written once per stream, before anything else.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// Writes the prologue to run.output with the single_page flag, bounding_box and SCREENSIZE of
// this moment, unless this output stream already has it.
void ensure_prologue(FormatterRun& run);

}  // namespace zan
