#include "converters/converter_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "common/captured_stream.h"

namespace zan {
namespace {

TEST(ConverterFrame, AppendResidueTakesLettersAndTheExtras) {
  std::string seq;
  for (char c : std::string("aZ-.~*1 \t>\x80")) append_residue(seq, c, "-.");
  EXPECT_EQ("aZ-.", seq);
  EXPECT_FALSE(append_residue(seq, '\0', "-."));
}

TEST(ConverterFrame, ReadWordTakesNamesOfAnyLength) {
  const std::string long_name(1500, 'n');
  StringInput input("  \n first.msf\tsecond " + long_name);
  std::string word;
  ASSERT_TRUE(read_word(input.file(), word));
  EXPECT_EQ("first.msf", word);
  ASSERT_TRUE(read_word(input.file(), word));
  EXPECT_EQ("second", word);
  // The last word counts even without white space after it.
  ASSERT_TRUE(read_word(input.file(), word));
  EXPECT_EQ(long_name, word);
  EXPECT_FALSE(read_word(input.file(), word));
  EXPECT_EQ("", word);
}

}  // namespace
}  // namespace zan
