// Helpers shared by the readers of record-based sources (PDB, mmCIF): chain lists, numbers,
// and helix and strand ranges laid onto a chain's residues; lines and trimming come from formats/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/text_lines.h"
#include "zanss/structure.h"

namespace zan {

// A residue as a range names it.
struct ResidueId {
  int number = 0;
  char insertion = ' ';
};

// A helix or strand of a record-based source.
struct StructureRange {
  std::string chain;
  ResidueId first;
  ResidueId last;
  char code = 'H';
  std::string label;
};

// Whether a number and insertion code pair follows the one before without a gap: the
// next number, or the same number with another insertion code.
bool follows(const StructureResidue& before, int number, char insertion);

// Lays the ranges of chain.name onto chain.residues in order. Ranges whose ends are not
// residues of the chain are left out and counted in skipped.
void apply_ranges(const std::vector<StructureRange>& ranges, StructureChain& chain, int& skipped);

// The chain names of a "no chain X (chains: A, B)" message, joined by commas.
std::string join_names(const std::vector<std::string>& names);

// Parses a decimal integer (optional sign) filling the whole of text after trimming blanks.
bool parse_whole_int(std::string_view text, int& value);

}  // namespace zan
