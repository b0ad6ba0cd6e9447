// The page loop: every block of the alignment, page by page.
#pragma once

#include <cstdio>

#include "formatter/render/layout.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// Writes all pages after plan_layout; page 1's header was written at set-up.
void write_pages(std::FILE* out, FormatterRun& run);

// The rectangle of the region filled in the colour.
void paint_background(std::FILE* out, int colour, const LayoutRect& region);

// One block's identifiers, bottom line first; with NUMBER_SEQS each carries its number.
void write_identifiers(std::FILE* out, const FormatterRun& run, const BlockPlace& block);

// One block's tick marks on the tick line, and position numbers on the number line.
void write_ticks(std::FILE* out, const FormatterRun& run, const BlockPlace& block);
void write_numbers(std::FILE* out, const FormatterRun& run, const BlockPlace& block);

}  // namespace zan
