#include "common/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/captured_stream.h"

namespace zan {
namespace {

TEST(CaseMapping, OnlyAsciiLettersChange) {
  EXPECT_EQ("ABC-XYZ 09\xe9", upper_copy("abC-xyz 09\xe9"));
  EXPECT_EQ("abc-xyz 09\xc9", lower_copy("AbC-XYZ 09\xc9"));
  std::string text = "shade_chars";
  EXPECT_EQ("SHADE_CHARS", upper_in_place(text));
  EXPECT_EQ("shade_chars", lower_in_place(text));
  char buffer[] = "color_res";
  EXPECT_STREQ("COLOR_RES", upper_in_place(buffer));
  EXPECT_EQ("", string_copy(""));
}

TEST(StripChar, RemovesEveryOccurrenceOrLeavesTheTextAlone) {
  EXPECT_EQ("abc", strip_char("abc", 'x'));
  EXPECT_EQ("abc", strip_char("a\nbc\n", '\n'));
  EXPECT_EQ("ac", strip_char("abbc", 'b'));
  EXPECT_EQ("", strip_char("bbb", 'b'));
}

TEST(AppendString, DropsNewlinesThenAppends) {
  EXPECT_EQ("abcd", append_string("ab\n", "cd"));
  EXPECT_EQ("a b\nc", append_string("\na\n b", "\nc"));
}

TEST(ReplaceChar, TheReplacementComesFirst) {
  std::string text = "yay y";
  EXPECT_EQ("xax x", replace_char(text, 'x', 'y'));
  EXPECT_EQ("xax x", text);
}

TEST(FindSubstring, EmptyOrAbsentGivesNpos) {
  const struct {
    const char* text;
    const char* pattern;
    std::size_t offset;
  } cases[] = {{"abcabc", "ca", 2},
               {"abc", "abc", 0},
               {"abc", "", std::string::npos},
               {"", "a", std::string::npos},
               {"ab", "abc", std::string::npos},
               {"abc", "x", std::string::npos}};
  for (const auto& c : cases)
    EXPECT_EQ(c.offset, find_substring(c.text, c.pattern)) << c.text << "/" << c.pattern;
}

TEST(NextString, StepsPastTheTerminator) {
  const char packed[] = "ab\0\0cde";
  EXPECT_STREQ("", next_string(packed));
  EXPECT_STREQ("cde", next_string(next_string(packed)));
}

TEST(Buffers, BlankFillAndAllocString) {
  char one[1] = {'x'};
  EXPECT_EQ('\0', blank_fill(one, 1)[0]);
  char four[4] = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(std::string("   \0", 4), std::string(blank_fill(four, 4), 4));
  char untouched = 'd';
  EXPECT_EQ('d', *blank_fill(&untouched, 0));
  EXPECT_EQ(std::string("  \0", 3), alloc_string(3));
  EXPECT_EQ("", alloc_string(0));
  EXPECT_EQ("ab cde", concat_strings({"ab", " ", "", "cde"}));
}

// Every token of text, as next_token returns them until null.
std::vector<std::string> tokens_of(std::string text, const char* delimiters) {
  std::vector<std::string> tokens;
  TokenCursor cursor;
  for (char* token = next_token(text.data(), delimiters, cursor); token != nullptr;
       token = next_token(nullptr, delimiters, cursor))
    tokens.emplace_back(token);
  return tokens;
}

TEST(NextToken, SplitsAtRunsOfDelimiters) {
  using Tokens = std::vector<std::string>;
  EXPECT_EQ(Tokens({"a", "b"}), tokens_of("a,b", ","));
  EXPECT_EQ(Tokens(), tokens_of(",, ,", ", "));
  EXPECT_EQ(Tokens(), tokens_of("", ","));
  EXPECT_EQ(Tokens({"SHADE", "1", "2"}), tokens_of("  SHADE 1,\t2 \n", " ,\t\n"));
}

TEST(NextToken, EndedTextKeepsReturningNullAndCursorsAreIndependent) {
  std::string first = "a b";
  std::string second = "x y";
  TokenCursor one;
  TokenCursor two;
  EXPECT_STREQ("a", next_token(first.data(), " ", one));
  EXPECT_STREQ("x", next_token(second.data(), " ", two));
  EXPECT_STREQ("b", next_token(nullptr, " ", one));
  EXPECT_STREQ("y", next_token(nullptr, " ", two));
  EXPECT_EQ(nullptr, next_token(nullptr, " ", one));
  EXPECT_EQ(nullptr, next_token(nullptr, " ", one));
  TokenCursor unused;
  EXPECT_EQ(nullptr, next_token(nullptr, " ", unused));
}

TEST(ReadToken, TokenNotEndedByADelimiterIsLost) {
  StringInput input("  abc  def");
  std::string token;
  ASSERT_TRUE(read_token(input.file(), " ", token));
  EXPECT_EQ("abc", token);
  EXPECT_FALSE(read_token(input.file(), " ", token));
  EXPECT_EQ("", token);
}

TEST(ReadToken, ZeroBytesDelimitAndTheEndingDelimiterIsConsumed) {
  StringInput input(std::string("\0ab\0cd\n\nef", 10) + "\n");
  std::string token;
  ASSERT_TRUE(read_token(input.file(), "\n", token));
  EXPECT_EQ("ab", token);
  ASSERT_TRUE(read_token(input.file(), "\n", token));
  EXPECT_EQ("cd", token);
  ASSERT_TRUE(read_token(input.file(), "\n", token));
  EXPECT_EQ("ef", token);
  EXPECT_EQ(EOF, std::getc(input.file()));
}

}  // namespace
}  // namespace zan
