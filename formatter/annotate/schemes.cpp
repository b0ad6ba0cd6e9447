// Colour schemes. Sources:
// - ClustalX: the colours and column rules of the Clustal X default colouring as the Jalview
//   documentation tabulates them (jalview.org/help/html/colourSchemes/clustal.html).
// - Zappo, Taylor, nucleotide: the colours of the Jalview documentation's tables; Taylor's
//   from W. R. Taylor (1997) Residual colours: a proposal for aminochromography, Protein Eng.
//   10:743-746.
// - Hydrophobicity: the Kyte-Doolittle scale (J. Mol. Biol. 157:105-132, 1982), from blue for
//   the most hydrophilic residue (-4.5) to red for the most hydrophobic (4.5), linearly.
#include "formatter/annotate/schemes.h"

#include <cstring>

namespace zan {
namespace {

constexpr RgbColour hex(unsigned value) {
  return {static_cast<float>((value >> 16) & 0xff) / 255.0f,
          static_cast<float>((value >> 8) & 0xff) / 255.0f,
          static_cast<float>(value & 0xff) / 255.0f};
}

// ClustalX palette, in this order.
enum ClustalColour { cx_blue, cx_red, cx_magenta, cx_green, cx_pink, cx_orange, cx_yellow, cx_cyan };
constexpr RgbColour clustalx_palette[] = {hex(0x80a0f0), hex(0xf01505), hex(0xc048c0),
                                          hex(0x15c015), hex(0xf08080), hex(0xf09048),
                                          hex(0xc0c000), hex(0x15a4a4)};

// Zappo classes: aliphatic ILVAM, aromatic FWY, positive KRH, negative DE, hydrophilic STNQ,
// conformationally special PG, cysteine C.
constexpr RgbColour zappo_palette[] = {hex(0xffafaf), hex(0xffc800), hex(0x6464ff),
                                       hex(0xff0000), hex(0x00ff00), hex(0xff00ff),
                                       hex(0xffff00)};
constexpr char zappo_classes[] = "ILVAM FWY KRH DE STNQ PG C";

// One colour a residue, in the order of residue_letters.
constexpr char residue_letters[] = "ARNDCQEGHILKMFPSTWYV";
constexpr RgbColour taylor_palette[] = {
    hex(0xccff00), hex(0x0000ff), hex(0xcc00ff), hex(0xff0000), hex(0xffff00),
    hex(0xff00cc), hex(0xff0066), hex(0xff9900), hex(0x0066ff), hex(0x66ff00),
    hex(0x33ff00), hex(0x6600ff), hex(0x00ff00), hex(0x00ff66), hex(0xffcc00),
    hex(0xff3300), hex(0xff6600), hex(0x00ccff), hex(0x00ffcc), hex(0x99ff00)};

constexpr float kyte_doolittle[] = {1.8f,  -4.5f, -3.5f, -3.5f, 2.5f,  -3.5f, -3.5f,
                                    -0.4f, -3.2f, 4.5f,  3.8f,  -3.9f, 1.9f,  2.8f,
                                    -1.6f, -0.8f, -0.7f, -0.9f, -1.3f, 4.2f};
constexpr RgbColour hydropathy_colour(float h) {
  const float red = (h + 4.5f) / 9.0f;
  return {red, 0.0f, 1.0f - red};
}
constexpr RgbColour hydrophobicity_palette[] = {
#define KD(i) hydropathy_colour(kyte_doolittle[i])
    KD(0),  KD(1),  KD(2),  KD(3),  KD(4),  KD(5),  KD(6),  KD(7),  KD(8),  KD(9),
    KD(10), KD(11), KD(12), KD(13), KD(14), KD(15), KD(16), KD(17), KD(18), KD(19),
#undef KD
};

// A green, C orange, G red, T and U blue.
constexpr RgbColour nucleotide_palette[] = {hex(0x64f73f), hex(0xffb340), hex(0xeb413c),
                                            hex(0x3c88ee)};

constexpr ColourScheme schemes[scheme_count] = {
    {SchemeId::clustalx, "CLUSTALX", clustalx_palette, 8},
    {SchemeId::zappo, "ZAPPO", zappo_palette, 7},
    {SchemeId::taylor, "TAYLOR", taylor_palette, 20},
    {SchemeId::hydrophobicity, "HYDROPHOBICITY", hydrophobicity_palette, 20},
    {SchemeId::nucleotide, "NUCLEOTIDE", nucleotide_palette, 4},
};

int letter_index(char upper) {
  const char* at = upper == '\0' ? nullptr : std::strchr(residue_letters, upper);
  return at == nullptr ? -1 : static_cast<int>(at - residue_letters);
}

int zappo_index(char upper) {
  int cls = 0;
  for (const char* c = zappo_classes; *c != '\0'; ++c) {
    if (*c == ' ') {
      ++cls;
    } else if (*c == upper) {
      return cls;
    }
  }
  return -1;
}

int nucleotide_index(char upper) {
  switch (upper) {
    case 'A': return 0;
    case 'C': return 1;
    case 'G': return 2;
    case 'T':
    case 'U': return 3;
    default: return -1;
  }
}

// The ClustalX rules: a residue takes its colour when the column meets one of its clauses,
// shares of all the column's sequences, strictly above the threshold.
int clustalx_index(char upper, const ColumnTally& t) {
  constexpr char hydrophobic[] = "WLVIMAFCHP";
  auto over = [&t](std::string_view group, double threshold) {
    return group_share(t, group) > threshold;
  };
  auto any_over = [&t](std::string_view residues, double threshold) {
    for (char c : residues) {
      if (group_share(t, std::string_view(&c, 1)) > threshold) return true;
    }
    return false;
  };
  switch (upper) {
    case 'A': case 'I': case 'L': case 'M': case 'F': case 'W': case 'V':
      return over(hydrophobic, 0.6) ? cx_blue : -1;
    case 'C':
      if (over("C", 0.85)) return cx_pink;
      return over(hydrophobic, 0.6) ? cx_blue : -1;
    case 'K': case 'R':
      return over("KR", 0.6) || any_over("KRQ", 0.8) ? cx_red : -1;
    case 'E':
      return over("KR", 0.6) || over("QE", 0.5) || any_over("EQD", 0.85) ? cx_magenta : -1;
    case 'D':
      return over("KR", 0.6) || any_over("KRQ", 0.85) || over("ED", 0.5) ? cx_magenta : -1;
    case 'N':
      return over("N", 0.5) || any_over("NY", 0.85) ? cx_green : -1;
    case 'Q':
      return over("KR", 0.6) || over("QE", 0.5) || any_over("QEKR", 0.85) ? cx_green : -1;
    case 'S': case 'T':
      return over(hydrophobic, 0.6) || over("TS", 0.5) || any_over("ST", 0.85) ? cx_green : -1;
    case 'G': return cx_orange;
    case 'P': return cx_yellow;
    case 'H': case 'Y':
      return over(hydrophobic, 0.6) || any_over("WYACPQFHILMV", 0.85) ? cx_cyan : -1;
    default: return -1;
  }
}

}  // namespace

const ColourScheme* find_scheme(std::string_view word) {
  for (const ColourScheme& s : schemes) {
    if (word == s.name) return &s;
  }
  return nullptr;
}

const ColourScheme& scheme(SchemeId id) { return schemes[static_cast<int>(id)]; }

int scheme_colour_index(SchemeId id, char residue, const ColumnTally& tally) {
  if (!is_residue(residue)) return -1;
  const char upper = static_cast<char>(fold_residue(residue, false));
  switch (id) {
    case SchemeId::clustalx: return clustalx_index(upper, tally);
    case SchemeId::zappo: return zappo_index(upper);
    case SchemeId::taylor:
    case SchemeId::hydrophobicity: return letter_index(upper);
    case SchemeId::nucleotide: return nucleotide_index(upper);
  }
  return -1;
}

}  // namespace zan
