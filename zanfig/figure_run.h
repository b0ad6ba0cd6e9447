// One zanfig run: read the alignment, write the formatter's files to a temporary folder, run
// the formatter in this process and put the figure in place.
#pragma once

#include <string>
#include <vector>

#include "zanfig/figure_options.h"

namespace zan {

// Draws the figure the options ask for. Returns 0; every failure ends the run with one line,
// status 1, after removing the temporary folder, so that no output is left behind.
int run_figure(const FigureOptions& options);

// The whole program: options, run; returns the exit status.
int zanfig_main(int argc, char** argv);

// Runs program (looked up on PATH) with args, standard output and error into log_path.
// Returns its exit status; 127 when it cannot be started.
int run_child(const std::string& program, const std::vector<std::string>& args,
              const std::string& log_path);

}  // namespace zan
