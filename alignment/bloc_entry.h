// One aligned sequence of an alignment, as the block file and the converters hold it.
#pragma once

#include <string>

namespace zan {

// In the formatter and zanlabel `bloc` is indexed from 1 and seq[0] is a blank, the residue
// of column k at seq[k], slen = columns + 1. The converters index from 0, residues from
// seq[0], slen = residue count, and leave ilen and tlen unset.
struct BlocEntry {
  int ilen = 0;       // offset from the header's '>' of the blank that ends the identifier
  std::string id;     // identifier, its ending blank included (or the rest of the line)
  int tlen = 0;       // title length + 1
  std::string title;  // blank, title text and line end; empty when the header has no blank
  int slen = 0;       // alignment columns + 1 (formatter), residue count (converters)
  std::string seq;    // the residues
};

}  // namespace zan
