#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace zan {
namespace {

TEST(ParseInt, SignAndLeadingDigitsOtherwiseZero) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"12", 12},
               {"-7", -7},
               {"+3", 3},
               {"  42x", 42},
               {"3.9", 3},
               {"abc", 0},
               {"", 0},
               {"-", 0},
               {"- 5", 0},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483648},
               {"-2147483648", -2147483648}};
  for (const auto& c : cases) EXPECT_EQ(c.value, parse_int(c.text)) << '"' << c.text << '"';
}

TEST(ParseReal, DecimalNumbersOnly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"0.7", 0.7},      {"-1.5", -1.5}, {"+.25", 0.25}, {"3.", 3.0},  {"1e2", 100.0},
               {"2.5E-1x", 0.25}, {"7e", 7.0},    {"7e+", 7.0},   {".", 0.0},   {"abc", 0.0},
               {"", 0.0},         {"0x10", 0.0},  {"inf", 0.0},   {"nan", 0.0}, {" 12", 12.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.value, parse_real(c.text)) << '"' << c.text << '"';
}

TEST(FitsSingle, FiniteValuesUpToTheLargestSingle) {
  for (double v : {0.0, -1.5, static_cast<double>(FLT_MAX), -static_cast<double>(FLT_MAX)}) {
    EXPECT_TRUE(fits_single(v)) << v;
  }
  for (double v : {1e39, -1e39, static_cast<double>(INFINITY), static_cast<double>(NAN)}) {
    EXPECT_FALSE(fits_single(v)) << v;
  }
}

}  // namespace
}  // namespace zan
