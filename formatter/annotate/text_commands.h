// Text in cells, identifiers, secondary structure and consensus.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

void run_text(FormatterRun& run);         // TEXT
void run_sub_id(FormatterRun& run);       // SUB_ID
void run_id_font(FormatterRun& run);      // ID_FONT
void run_id_colour(FormatterRun& run);    // ID_COLOUR
void run_helix(FormatterRun& run);        // HELIX
void run_strand(FormatterRun& run);       // STRAND
void run_coil(FormatterRun& run);         // COIL
void run_numbers(FormatterRun& run);      // NUMBERS
void run_calcons(FormatterRun& run);      // CALCONS

}  // namespace zan
