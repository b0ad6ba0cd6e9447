#include "zanss/residue_mapping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zan {

namespace {

// Scores of the alignment: identities pay, X matches anything at no cost, gaps at the ends
// of either sequence are free (a structure of a fragment, or of a longer construct).
constexpr int match_score = 4;
constexpr int mismatch_score = -1;
constexpr int gap_open = -7;
constexpr int gap_extend = -1;
constexpr int minus_infinity = std::numeric_limits<int>::min() / 4;

int pair_score(char a, char b) {
  if (a == 'X' || b == 'X') return 0;
  return a == b ? match_score : mismatch_score;
}

// Traceback bits of one cell: which state each of the three states came from.
constexpr std::uint8_t m_from_mask = 3;    // M from: 0 M, 1 E, 2 F
constexpr std::uint8_t e_from_e = 1 << 2;  // E extended, else opened from M or F
constexpr std::uint8_t e_open_f = 1 << 3;  // E opened from F
constexpr std::uint8_t f_from_f = 1 << 4;  // F extended, else opened from M or E
constexpr std::uint8_t f_open_e = 1 << 5;  // F opened from E

int best_state(int m, int e, int f) { return m >= e && m >= f ? 0 : e >= f ? 1 : 2; }

// Overlap alignment (Gotoh): M pairs a[i] with b[j], E leaves a[i] unpaired, F leaves b[j]
// unpaired. Writes for each residue of a the index of its partner in b, or -1.
void align(const std::string& a, const std::string& b, std::vector<int>& placed) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  const std::size_t width = m + 1;
  std::vector<std::uint8_t> trace((n + 1) * width, 0);
  // Row 0 and column 0 hold 0 in M: leading gaps of either sequence are free.
  std::vector<int> m_prev(width, 0), e_prev(width, minus_infinity), f_prev(width, minus_infinity);
  std::vector<int> m_row(width), e_row(width), f_row(width);
  // Trailing gaps are free too: the best end lies in the last row or the last column.
  int end_score = 0;
  std::size_t end_i = 0;
  std::size_t end_j = 0;
  int end_state = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    m_row[0] = 0;
    e_row[0] = minus_infinity;
    f_row[0] = minus_infinity;
    for (std::size_t j = 1; j <= m; ++j) {
      std::uint8_t bits = 0;
      const bool e_f = f_prev[j] > m_prev[j];
      const int e_open = (e_f ? f_prev[j] : m_prev[j]) + gap_open;
      const int e_ext = e_prev[j] + gap_extend;
      if (e_ext > e_open) {
        e_row[j] = e_ext;
        bits |= e_from_e;
      } else {
        e_row[j] = e_open;
        if (e_f) bits |= e_open_f;
      }
      const bool f_e = e_row[j - 1] > m_row[j - 1];
      const int f_open = (f_e ? e_row[j - 1] : m_row[j - 1]) + gap_open;
      const int f_ext = f_row[j - 1] + gap_extend;
      if (f_ext > f_open) {
        f_row[j] = f_ext;
        bits |= f_from_f;
      } else {
        f_row[j] = f_open;
        if (f_e) bits |= f_open_e;
      }
      const int from = best_state(m_prev[j - 1], e_prev[j - 1], f_prev[j - 1]);
      const int before = from == 0 ? m_prev[j - 1] : from == 1 ? e_prev[j - 1] : f_prev[j - 1];
      m_row[j] = before + pair_score(a[i - 1], b[j - 1]);
      trace[i * width + j] = static_cast<std::uint8_t>(bits | from);
    }
    const int last = std::max({m_row[m], e_row[m], f_row[m]});
    if (m > 0 && last > end_score) {
      end_score = last;
      end_i = i;
      end_j = m;
      end_state = best_state(m_row[m], e_row[m], f_row[m]);
    }
    if (i == n) {
      for (std::size_t j = 1; j <= m; ++j) {
        const int s = std::max({m_row[j], e_row[j], f_row[j]});
        if (s > end_score) {
          end_score = s;
          end_i = n;
          end_j = j;
          end_state = best_state(m_row[j], e_row[j], f_row[j]);
        }
      }
    }
    std::swap(m_prev, m_row);
    std::swap(e_prev, e_row);
    std::swap(f_prev, f_row);
  }
  placed.assign(n, -1);
  std::size_t i = end_i;
  std::size_t j = end_j;
  int state = end_state;
  while (i > 0 && j > 0) {
    const std::uint8_t bits = trace[i * width + j];
    if (state == 0) {
      placed[i - 1] = static_cast<int>(j - 1);
      state = bits & m_from_mask;
      --i;
      --j;
    } else if (state == 1) {
      state = (bits & e_from_e) != 0 ? 1 : (bits & e_open_f) != 0 ? 2 : 0;
      --i;
    } else {
      state = (bits & f_from_f) != 0 ? 2 : (bits & f_open_e) != 0 ? 1 : 0;
      --j;
    }
  }
}

}  // namespace

bool map_residues(const std::string& structure, const std::string& sequence, int min_identity,
                  ResidueMapping& mapping, std::string& error) {
  mapping = ResidueMapping{};
  const std::size_t n = structure.size();
  mapping.placed.assign(n, -1);
  const std::size_t found = n == 0 ? std::string::npos : sequence.find(structure);
  if (found != std::string::npos) {
    mapping.exact = true;
    for (std::size_t i = 0; i < n; ++i) mapping.placed[i] = static_cast<int>(found + i);
  } else {
    if (static_cast<long long>(n) * static_cast<long long>(sequence.size()) > max_alignment_cells) {
      error = "too long to align (" + std::to_string(n) + " structure residues against " +
              std::to_string(sequence.size()) + ")";
      return false;
    }
    if (n > 0 && !sequence.empty()) align(structure, sequence, mapping.placed);
  }
  bool first = true;
  for (std::size_t i = 0; i < n; ++i) {
    const int at = mapping.placed[i];
    if (at < 0) {
      ++mapping.unplaced;
      continue;
    }
    if (first) {
      mapping.offset = at - static_cast<int>(i);
      first = false;
    }
    const char s = structure[i];
    const char q = sequence[static_cast<std::size_t>(at)];
    if (s == q) {
      ++mapping.identical;
    } else {
      mapping.mismatches.push_back({static_cast<int>(i), at});
    }
  }
  const std::size_t shorter = std::min(n, sequence.size());
  if (shorter == 0 || static_cast<long long>(mapping.identical) * 100 <
                          static_cast<long long>(min_identity) * static_cast<long long>(shorter)) {
    error = "only " + std::to_string(mapping.identical) + " of " + std::to_string(shorter) +
            " residues identical, below " + std::to_string(min_identity) + "%";
    return false;
  }
  if (static_cast<std::size_t>(mapping.unplaced) == n) {
    error = "no residue of the structure faces one of the sequence";
    return false;
  }
  return true;
}

}  // namespace zan
