#include "formatter/render/ps_text.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "formatter/render/render_test_support.h"

namespace zan {
namespace {

std::string printf_fixed2(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// The fast path's text, or printf's when the fast path declines the value.
std::string fast_fixed2(double value) {
  char text[16];
  char* end = format_fixed2(text, value);
  return end == nullptr ? printf_fixed2(value) : std::string(text, static_cast<std::size_t>(end - text));
}

// The same value through the writer.
std::string written_fixed2(double value) {
  CapturedStream ps;
  ps_write(ps.file(), "%.2f", value);
  return ps.text();
}

TEST(FormatFixed2, EqualsPrintfOnTiesSignsAndLargeValues) {
  const double cases[] = {0.0,    -0.0,   0.005,   0.015,  0.125,   1.005,   2.675,
                          -0.001, -0.004, -0.005,  -1.5,   118.56,  -1.2f,   8.8f,
                          0.5f,   1e6,    -1e6,    1e7,    123456.785, 999999.995, 0.994999,
                          0.995,  9.995,  1e300,   -1e300, INFINITY, -INFINITY, NAN};
  for (double value : cases) {
    EXPECT_EQ(printf_fixed2(value), fast_fixed2(value)) << value;
    EXPECT_EQ(printf_fixed2(value), written_fixed2(value)) << value;
  }
  char text[16];
  EXPECT_EQ(nullptr, format_fixed2(text, 0.125));
  EXPECT_EQ(nullptr, format_fixed2(text, 1e6));
  EXPECT_NE(nullptr, format_fixed2(text, 118.56));
}

TEST(FormatFixed2, EqualsPrintfOnCellCoordinates) {
  // Box sides of cells as the layers form them: integer origins less a single-precision shift.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> origin(-2000, 20000);
  std::uniform_real_distribution<float> shift(-50.0f, 50.0f);
  for (int i = 0; i < 200000; ++i) {
    const double value = origin(random) - static_cast<double>(shift(random));
    ASSERT_EQ(printf_fixed2(value), fast_fixed2(value)) << value;
    const double hundredths = origin(random) / 100.0;
    ASSERT_EQ(printf_fixed2(hundredths), fast_fixed2(hundredths)) << hundredths;
    const double halves = origin(random) / 200.0;
    ASSERT_EQ(printf_fixed2(halves), fast_fixed2(halves)) << halves;
  }
}

TEST(PsWrite, WritesWhatPrintfWrites) {
  const struct {
    std::string written;
    std::string expected;
  } cases[] = {
      {[] { CapturedStream s; ps_write(s.file(), "%%%%Page: ? %d\n", 3); return s.text(); }(),
       "%%Page: ? 3\n"},
      {[] { CapturedStream s; ps_write(s.file(), "F%-d\n ", -12); return s.text(); }(), "F-12\n "},
      {[] { CapturedStream s; ps_write(s.file(), "%4d:%s", 7, "ABC"); return s.text(); }(),
       "   7:ABC"},
      {[] { CapturedStream s; ps_write(s.file(), "{%f %f}", 1.0, 0.3f); return s.text(); }(),
       "{1.000000 0.300000}"},
      {[] { CapturedStream s; ps_write(s.file(), "%d %d", -2147483647 - 1, 0); return s.text(); }(),
       "-2147483648 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, c.written);
}

// Escaping does not depend on where the directive stands in the template.
TEST(PsWrite, EscapesEveryStringAndCharacterArgument) {
  CapturedStream ps;
  ps_write(ps.file(), "(%c) %d %d P\n", '(', 1, 2);
  ps_write(ps.file(), "(%c)(%c)(%c)\n", ')', '\\', 'A');
  ps_write(ps.file(), " %d %d moveto (%s) show \n", 0, 10, "a(b)\\c");
  ps_write(ps.file(), "( %s)[%s]%c\n", "x)", "(y", ')');
  ps_write(ps.file(), "(%5s|%-3c)\n", "a)", '(');
  EXPECT_EQ("(\\() 1 2 P\n"
            "(\\))(\\\\)(A)\n"
            " 0 10 moveto (a\\(b\\)\\\\c) show \n"
            "( x\\))[\\(y]\\)\n"
            "(   a\\)|\\(  )\n",
            ps.text());
}

TEST(PsWrite, LongStringsPassWhole) {
  const std::string long_text(5000, 'x');
  CapturedStream ps;
  ps_write(ps.file(), "(%s) %s\n", (long_text + "(").c_str(), long_text.c_str());
  EXPECT_EQ("(" + long_text + "\\() " + long_text + "\n", ps.text());
}

TEST(PsEscape, BackslashAndParenthesesGetABackslash) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {{"AB", "AB"}, {"a(b)", "a\\(b\\)"}, {"\\", "\\\\"}, {"", ""}};
  for (const auto& c : cases) {
    CapturedStream ps;
    ps_write(ps.file(), "%s", c.text);
    EXPECT_EQ(c.escaped, ps.text()) << c.text;
  }
}

}  // namespace
}  // namespace zan

namespace zan {
namespace {

// A label shorter than the stack's room and one longer than it are both formatted whole.
TEST(FormatInto, ShortAndLongTextsWhole) {
  std::string label = "old";
  format_into(label, "%4d:%s", 7, "S1");
  EXPECT_EQ("   7:S1", label);
  const std::string id(300, 'x');
  format_into(label, "%4d:%s", 12, id.c_str());
  EXPECT_EQ("  12:" + id, label);
}

}  // namespace
}  // namespace zan
