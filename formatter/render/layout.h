// Page geometry: orientation, the cell grid and the layout plan of segments and blocks.
#pragma once

#include <cstdio>

#include "formatter/driver/formatter_run.h"

namespace zan {

// Sets page_width and page_height from the orientation and writes the orientation transform.
void write_orientation(std::FILE* out, const FormatterSettings& settings, PageLayout& layout);

// "%%Page: ? <n>", the orientation transform and the selection of font 0.
void write_page_header(std::FILE* out, int page, const FormatterSettings& settings,
                       PageLayout& layout);

// Fills the cell fields of the layout from the settings and the drawing area.
void compute_cell_grid(const FormatterSettings& settings, PageLayout& layout);

// Fills segments and blocks from run.nseq and run.alignment_length and writes the layout
// report; ends the run with the six "pointsize is too large" lines when no residue fits.
void plan_layout(FormatterRun& run);

}  // namespace zan
