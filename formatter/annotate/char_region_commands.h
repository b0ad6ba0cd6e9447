// The step 2 commands that mark cells by their character or by a rectangle, and the layout values.
#pragma once

#include <cstdint>

#include "formatter/annotate/annotate_cells.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// Layout values: BOUNDING_BOX and BACKGROUND_REGION replace their rectangle (x1 y1 x2 y2);
// RESERVE_SPACE_TOP and RESERVE_SPACE_BOTTOM add n (negative allowed) to their value.
void run_bounding_box(FormatterRun& run);
void run_background_region(FormatterRun& run);
void run_reserve_space_top(FormatterRun& run);
void run_reserve_space_bottom(FormatterRun& run);

// By character: chars region [value]; direct positions. The colour ones end the run before
// reading anything when no DEFINE_COLOUR came in step 1.
void run_surround_chars(FormatterRun& run);  // outline of the runs of the set, cut at the edges
void run_shade_chars(FormatterRun& run);     // chars region grey
void run_font_chars(FormatterRun& run);      // chars region font
void run_ccol_chars(FormatterRun& run);      // chars region colour -> c_colour
void run_scol_chars(FormatterRun& run);      // chars region colour -> s_colour
void run_inverse_chars(FormatterRun& run);   // chars region; toggles inverse
// SUB_CHARS ALL from to, or p1 s1 p2 s2 from to: replaces from by to in the alignment itself.
void run_sub_chars(FormatterRun& run);

// By rectangle: mapped positions except FONT_RESIDUE and LINE, which take columns as written.
void run_font_region(FormatterRun& run);   // region font
void run_font_residue(FormatterRun& run);  // p s font
// LINE TOP p1 s p2, BOTTOM p1 s p2, LEFT p s1 s2, RIGHT p s1 s2; another side word ends the run.
void run_line(FormatterRun& run);
void run_box_region(FormatterRun& run);    // region: a box around the whole rectangle
void run_shade_region(FormatterRun& run);  // region grey
void run_shade_res(FormatterRun& run);     // p s grey

// Colour commands (COLOUR_ and COLOR_ spellings); each ends the run first without colour mode.
void run_colour_region(FormatterRun& run);       // region colour -> s_colour
void run_colour_text_region(FormatterRun& run);  // region colour -> text_colour
void run_colour_res(FormatterRun& run);          // p s colour -> s_colour
void run_ccolour_region(FormatterRun& run);      // region colour -> c_colour
void run_colour_line_region(FormatterRun& run);  // region colour -> the four line colours
void run_ccolour_res(FormatterRun& run);         // p s colour -> c_colour

}  // namespace zan
