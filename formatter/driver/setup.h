// The set-up between the steps: the alignment read, copies, added sequences, page 1 and planes.
#pragma once

#include "formatter/driver/formatter_run.h"

namespace zan {

// Runs the whole set-up after step 1. Ends the process with status 0 after a requested PIR or
// MSF copy, and with a fatal report when the block file cannot be read or storage runs out.
void set_up_alignment(FormatterRun& run);

// Inserts the blank sequences of added_seq_table into run.bloc[1..nseq] and raises nseq, with
// the three notices. Pairs out of ascending order, after a sequence that does not exist or with
// a negative count end the run with one line naming the pair.
void add_sequences(FormatterRun& run);

// Creates the eleven planes, cell_text, id_font, id_colour, conservation, tick_marks and
// number_labels for run.nseq sequences and run.alignment_length positions.
void create_planes(FormatterRun& run);

}  // namespace zan
