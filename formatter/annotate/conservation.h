// Residue properties and the per-column conservation value that CALCONS stores.
#pragma once

#include <cstdint>
#include <string_view>

namespace zan {

// A blank, then the 23 residue letters; a character's index is its place here, 0 when absent.
constexpr char residue_alphabet[] = " ARNDCQEGHILKMFPSTWYVBZX";
constexpr int residue_count = 24;
constexpr int property_count = 10;

// Properties P1..P10 of each residue_alphabet index (1 = has the property).
extern const std::uint8_t property_table[residue_count][property_count];

// The index of c in residue_alphabet; 0 (as the blank) for a character not in it.
int residue_index(char c);

// The conservation of one column given as its characters (already upper-cased), in single
// precision: 1.0 all equal, 0.9 - 0.1 x (properties that differ) otherwise, 0.0 when all ten
// differ. An empty column gives 0.0.
float column_conservation(std::string_view column);

// The stored integer: the single-precision value times 10 in double precision, truncated.
int conservation_score(float value);

}  // namespace zan
