// The page loop: every block of the alignment, page by page.
#pragma once

#include <cstdio>

#include "formatter/driver/formatter_run.h"

namespace zan {

// Writes all pages after plan_layout; page 1's header was written at set-up.
void write_pages(std::FILE* out, FormatterRun& run);

}  // namespace zan
