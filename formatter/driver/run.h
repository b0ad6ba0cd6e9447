// The formatter's entry and its run driver.
#pragma once

#include "formatter/state/formatter_run.h"

namespace zan {

// The whole program: options, banner, command file, run; returns the exit status.
int zantrel_main(int argc, char** argv);

// Runs the command file through both steps, set-up, layout and pages. Returns 1 when the
// output was written, 0 when the command file cannot be opened.
int run_command_file(const char* command_file, bool silent, bool std_streams, bool single_page);

}  // namespace zan
