// Cell access shared by the mask and text commands: the visited cells and their characters.
#pragma once

#include <cstdint>

#include "formatter/annotate/positions.h"
#include "formatter/state/formatter_run.h"

namespace zan {

// The cells a command visits: columns first_position..last_position, sequences
// first_sequence..last_sequence, all inside the alignment (empty when a first exceeds a last).
struct CellSpan {
  int first_position = 1;
  int first_sequence = 1;
  int last_position = 0;
  int last_sequence = 0;
};

// The checked (mapped) region cut to the existing cells: columns above alignment_length,
// which a raised max_position lets through the range check, are not visited.
CellSpan cells_in_alignment(const FormatterRun& run, const CellRegion& region);

// True when (column, sequence) is a cell of the alignment.
bool is_cell(const FormatterRun& run, int column, int sequence);

// The alignment's character of the cell; a blank where the record holds none.
char cell_char(const FormatterRun& run, int column, int sequence);

// Changes the alignment's character of the cell (a cell outside the record is left alone).
void set_cell_char(FormatterRun& run, int column, int sequence, char c);

// A font or colour number as stored: its low 8 bits.
inline std::uint8_t low_byte(int value) { return static_cast<std::uint8_t>(value & 0xff); }

}  // namespace zan
