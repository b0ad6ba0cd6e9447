// The files a run reads and writes, compared by identity so that no output empties an input,
// whichever of their lines comes first.
#pragma once

#include <cstdio>

#include "formatter/state/formatter_run.h"

namespace zan {

// Records stream (the command file, a block file, an included file) as an input of the run.
// Ends the run with one line naming keyword when it is a file an output of the run writes.
void note_input_file(FormatterRun& run, std::FILE* stream, const char* keyword);

// Ends the run with one line naming keyword when name is an input of the run (the files
// recorded, and the block stream in use); call before opening name for writing.
void refuse_own_input(const FormatterRun& run, const char* name, const char* keyword);

// Records the output that keyword opened as stream under name, so that no later input can be
// that file.
void note_output_file(FormatterRun& run, const char* name, std::FILE* stream, const char* keyword);

}  // namespace zan
