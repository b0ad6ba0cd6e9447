// Cell access shared by the mask and text commands: the visited cells and their characters.
#include "formatter/annotate/annotate_cells.h"

#include <algorithm>
#include <cstddef>

namespace zan {

CellSpan cells_in_alignment(const FormatterRun& run, const CellRegion& region) {
  CellSpan cells;
  cells.first_position = std::max(region.first_position, 1);
  cells.first_sequence = std::max(region.first_sequence, 1);
  cells.last_position = std::min(region.last_position, run.alignment_length);
  cells.last_sequence = std::min(region.last_sequence, run.nseq);
  return cells;
}

bool is_cell(const FormatterRun& run, int column, int sequence) {
  return column >= 1 && column <= run.alignment_length && sequence >= 1 && sequence <= run.nseq;
}

char cell_char(const FormatterRun& run, int column, int sequence) {
  if (sequence < 0 || static_cast<std::size_t>(sequence) >= run.bloc.size() || column < 0) return ' ';
  const std::string& seq = run.bloc[static_cast<std::size_t>(sequence)].seq;
  return static_cast<std::size_t>(column) < seq.size() ? seq[static_cast<std::size_t>(column)] : ' ';
}

void set_cell_char(FormatterRun& run, int column, int sequence, char c) {
  if (sequence < 0 || static_cast<std::size_t>(sequence) >= run.bloc.size() || column < 0) return;
  std::string& seq = run.bloc[static_cast<std::size_t>(sequence)].seq;
  if (static_cast<std::size_t>(column) < seq.size()) seq[static_cast<std::size_t>(column)] = c;
}

}  // namespace zan
