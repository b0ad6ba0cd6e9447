// Residue properties and the per-column conservation value that CALCONS stores.
#include "formatter/annotate/conservation.h"

namespace zan {

// clang-format off
const std::uint8_t property_table[residue_count][property_count] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // blank
    {1, 0, 0, 0, 0, 1, 1, 0, 0, 0},  // A
    {0, 1, 0, 1, 1, 0, 0, 0, 0, 0},  // R
    {0, 0, 0, 1, 0, 1, 0, 0, 0, 0},  // N
    {0, 0, 1, 1, 1, 1, 0, 0, 0, 0},  // D
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // C
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // Q
    {0, 0, 1, 1, 1, 0, 0, 0, 0, 0},  // E
    {1, 0, 0, 0, 0, 1, 1, 0, 0, 0},  // G
    {1, 1, 0, 1, 1, 0, 0, 0, 1, 0},  // H
    {1, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // I
    {1, 0, 0, 0, 0, 0, 0, 1, 0, 0},  // L
    {1, 1, 0, 1, 1, 0, 0, 0, 0, 0},  // K
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // M
    {1, 0, 0, 0, 0, 0, 0, 0, 1, 0},  // F
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 1},  // P
    {0, 0, 0, 1, 0, 1, 1, 0, 0, 0},  // S
    {1, 0, 0, 1, 0, 1, 0, 0, 0, 0},  // T
    {1, 0, 0, 1, 0, 0, 0, 0, 1, 0},  // W
    {1, 0, 0, 1, 0, 0, 0, 0, 1, 0},  // Y
    {1, 0, 0, 0, 0, 1, 0, 1, 0, 0},  // V
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // B
    {0, 0, 0, 1, 0, 0, 0, 0, 0, 0},  // Z
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // X
};
// clang-format on

int residue_index(char c) {
  for (int i = 0; i < residue_count; ++i) {
    if (residue_alphabet[i] == c) return i;
  }
  return 0;
}

float column_conservation(std::string_view column) {
  if (column.empty()) return 0.0f;
  const std::uint8_t* first = property_table[residue_index(column[0])];
  bool differs[property_count] = {};
  bool all_equal = true;
  for (char c : column) {
    if (c != column[0]) all_equal = false;
    const std::uint8_t* properties = property_table[residue_index(c)];
    for (int k = 0; k < property_count; ++k) {
      if (properties[k] != first[k]) differs[k] = true;
    }
  }
  int differing = 0;
  for (bool d : differs) differing += d ? 1 : 0;
  if (differing == property_count) return 0.0f;
  if (differing == 0) return all_equal ? 1.0f : 0.9f;
  return static_cast<float>(0.9 - 0.1 * differing);
}

int conservation_score(float value) { return static_cast<int>(static_cast<double>(value) * 10.0); }

}  // namespace zan
