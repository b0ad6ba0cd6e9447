// The MASK command: computing a yes/no plane from the alignment and applying it.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// MASK <qualifier> ...: reads the qualifier and its arguments from the current line.
// SETUP creates the mask (one byte a cell, 1 marked) or clears it; RESET clears it; LEGAL and
// ILLEGAL set the characters the most-common rule may choose. ID, AGREE, FRE, REGION and
// CONSERVATION mark cells, NOT inverts the marks, and SUB, BOX, SHADE, FONT, INVERSE, SCOL and
// CCOL change the marked cells. Regions are read with mapped positions and range-checked.
// Ends the run (status 1) on: an unknown qualifier; any qualifier but SETUP, LEGAL and ILLEGAL
// before the first SETUP; a region outside the alignment (the range report); an ID cutoff below
// half the region's sequences; an AGREE reference outside the alignment; SCOL or CCOL without a
// DEFINE_COLOUR in step 1; no memory for the mask. A missing LEGAL, ILLEGAL or SUB argument is
// reported on one line and the command skipped.
void run_mask_command(FormatterRun& run);

}  // namespace zan
