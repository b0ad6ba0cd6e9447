// Tests of the colour schemes' rules and colours at known residues and columns.
#include "formatter/annotate/schemes.h"

#include <gtest/gtest.h>

namespace zan {
namespace {

int clustalx(char residue, const char* column) {
  ColumnTally tally;
  tally_column(column, false, tally);
  return scheme_colour_index(SchemeId::clustalx, residue, tally);
}

TEST(ClustalX, ColumnCompositionDecidesTheColour) {
  enum { none = -1, blue, red, magenta, green, pink, orange, yellow, cyan };
  const struct { char residue; const char* column; int colour; } cases[] = {
      {'A', "AAAAG", blue},         // hydrophobic share 0.8
      {'A', "AAAGG", none},         // exactly 0.6 is not above it
      {'K', "KKKR", red},           {'K', "KAAAA", none},
      {'R', "QQQQQQQQQR", red},     // Q alone above 80%
      {'E', "EEQQ", magenta},       {'D', "DDEE", magenta},  {'D', "DAAA", none},
      {'N', "NNNA", green},         {'N', "NNAA", none},
      {'Q', "QQEE", green},         {'S', "SSTA", green},
      {'C', "CCCCCCCCCA", pink},    // C above 85%
      {'C', "CCAAA", blue},         // otherwise hydrophobic
      {'G', "GAKDE", orange},       {'p', "PKDEN", yellow},
      {'H', "HHHHHHHHHK", cyan},    {'Y', "YKDEN", none},
      {'-', "----", none},          {'X', "XXXX", none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.colour, clustalx(c.residue, c.column)) << c.residue << " in " << c.column;
  }
}

TEST(Schemes, FixedSchemesColourByResidueAlone) {
  ColumnTally tally;
  const struct { SchemeId id; char residue; int index; } cases[] = {
      {SchemeId::zappo, 'I', 0},      {SchemeId::zappo, 'g', 5},
      {SchemeId::zappo, 'C', 6},      {SchemeId::zappo, 'B', -1},
      {SchemeId::taylor, 'A', 0},     {SchemeId::taylor, 'V', 19},
      {SchemeId::hydrophobicity, 'R', 1},
      {SchemeId::nucleotide, 'u', 3}, {SchemeId::nucleotide, 'T', 3},
      {SchemeId::nucleotide, 'N', -1}, {SchemeId::taylor, '.', -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.index, scheme_colour_index(c.id, c.residue, tally))
        << scheme(c.id).name << " " << c.residue;
  }
}

TEST(Schemes, PublishedColours) {
  const ColourScheme* kd = find_scheme("HYDROPHOBICITY");
  ASSERT_NE(nullptr, kd);
  const RgbColour isoleucine = kd->palette[9];  // 4.5: the most hydrophobic, red
  EXPECT_FLOAT_EQ(1.0f, isoleucine.r);
  EXPECT_FLOAT_EQ(0.0f, isoleucine.b);
  const RgbColour arginine = kd->palette[1];  // -4.5: blue
  EXPECT_FLOAT_EQ(0.0f, arginine.r);
  EXPECT_FLOAT_EQ(1.0f, arginine.b);
  const RgbColour alanine = kd->palette[0];  // 1.8
  EXPECT_FLOAT_EQ(6.3f / 9.0f, alanine.r);

  const RgbColour blue = find_scheme("CLUSTALX")->palette[0];  // #80a0f0
  EXPECT_FLOAT_EQ(128 / 255.0f, blue.r);
  EXPECT_FLOAT_EQ(160 / 255.0f, blue.g);
  EXPECT_FLOAT_EQ(240 / 255.0f, blue.b);
  EXPECT_EQ(4, find_scheme("NUCLEOTIDE")->colours);
  EXPECT_EQ(nullptr, find_scheme("clustalx"));
  EXPECT_EQ(nullptr, find_scheme("RAINBOW"));
}

}  // namespace
}  // namespace zan
