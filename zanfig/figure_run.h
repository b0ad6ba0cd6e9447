// One zanfig run: read the alignment, write the formatter's files to a temporary folder, run
// the formatter in this process and put the figure in place.
#pragma once

#include "zanfig/figure_options.h"

namespace zan {

// Draws the figure the options ask for. Returns 0; every failure ends the run with one line,
// status 1, after removing the temporary folder, so that no output is left behind.
int run_figure(const ZanfigOptions& options);

// The whole program: options, run; returns the exit status.
int zanfig_main(int argc, char** argv);

}  // namespace zan
