// Placing a structure's residues on the residues of one aligned sequence: an exact match
// of the structure's letters inside the sequence's, or else a global alignment of the two.
#pragma once

#include <string>
#include <vector>

namespace zan {

// A structure residue whose letter differs from the sequence residue it was placed on.
struct Mismatch {
  int structure_index = 0;  // index into the structure's residues
  int sequence_index = 0;   // index into the sequence's residues
};

// Where each structure residue stands among the sequence's residues.
struct ResidueMapping {
  std::vector<int> placed;  // per structure residue: sequence residue index, or -1
  bool exact = false;       // the structure's letters are a run of the sequence's
  int offset = 0;           // sequence index minus structure index at the first placed residue
  int identical = 0;        // placed residues whose letters agree
  int unplaced = 0;         // structure residues facing a gap
  std::vector<Mismatch> mismatches;
};

// Largest structure length times sequence length that the alignment takes on.
constexpr long long max_alignment_cells = 64LL * 1024 * 1024;

// Maps structure letters onto sequence letters (both upper case, gaps removed). Returns
// false with error set when the product of the lengths exceeds max_alignment_cells, when no
// residue is placed, or when fewer than min_identity percent of the shorter are identical.
bool map_residues(const std::string& structure, const std::string& sequence, int min_identity,
                  ResidueMapping& mapping, std::string& error);

}  // namespace zan
