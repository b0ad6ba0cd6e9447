// What the alignment readers return: names, titles and rows with every gap in its column.
#pragma once

#include <string>
#include <vector>

namespace zan {

// The formats the readers know, and what detection says of other input.
enum class AlignmentFormat { unknown, empty, binary, clustal, stockholm, fasta, a2m, msf, pir, block_file };

// One row of an alignment, indexed from 0 by column.
struct AlignedSequence {
  std::string id;        // the name as the file writes it, whole ("CDC15_YEAST/25-272")
  std::string title;     // description ("" when the file gives none)
  std::string residues;  // one character a column: letters, '-' or '.' gaps, ' ' for padding
  std::string ss;        // Stockholm "#=GR id SS" row, "" when the file has none
};

// A whole alignment as read; every row (and every non-empty ss) has `columns` characters.
struct Alignment {
  AlignmentFormat format = AlignmentFormat::unknown;
  std::vector<AlignedSequence> sequences;
  std::string name;     // Stockholm "#=GF ID", "" elsewhere
  std::string ss_cons;  // Stockholm "#=GC SS_cons", "" when absent
  int columns = 0;
  int padded_rows = 0;  // rows that were shorter than the longest and got blanks at their end
  int alignments_in_file = 1;  // Stockholm files may hold several
  int alignment_number = 1;    // which of them was read, from 1
};

// Where and why a reading failed; line 0 when no line is at fault.
struct FormatError {
  int line = 0;
  std::string reason;
};

// Which alignment of a file holding several to read: the number-th from 1, or the one whose
// "#=GF ID" is id when id is not empty.
struct AlignmentChoice {
  int number = 1;
  std::string id;
};

}  // namespace zan
