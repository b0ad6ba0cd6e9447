// How step 2 commands name their cells: numbers, regions, ALL, characters and the range check.
#pragma once

#include "formatter/state/cells.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// Reads count (2, 3 or 4) integers from the current line into values.
void read_numbers(FormatterRun& run, int* values, int count);

// p1 s1 p2 s2, where first is the token of p1 already read (null when the line had none).
CellRegion read_corners(FormatterRun& run, const char* first);

// Reads "ALL" or four numbers; the last corner is cut back to the limits.
CellRegion read_region(FormatterRun& run, int last_position_limit, int last_sequence_limit);

// Reads one token: "SPACE" gives a blank, anything else its first character.
char read_char_arg(FormatterRun& run);

// The alignment column of a position number as a command writes it; numbers outside the map
// give 0, which fails the range check.
int map_position(const FormatterRun& run, int position);

// Returns when both corners lie in the alignment; otherwise prints the range report and
// ends the run.
void check_range(const FormatterRun& run, const CellRegion& cells);

// Maps both positions of a region through position_map and checks the mapped rectangle, which
// it returns. A number outside the map fails the check and is reported as written.
CellRegion check_mapped_range(const FormatterRun& run, const CellRegion& written);

// RELATIVE_TO s [n]: numbers positions after the residues of sequence s from n on.
void set_relative_numbering(FormatterRun& run);

}  // namespace zan
