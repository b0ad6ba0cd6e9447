#include "converters/converter_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/line_reader.h"
#include "common/test_support.h"

namespace zan {
namespace {

TEST(ConverterFrame, AppendResidueTakesLettersAndTheExtras) {
  std::string seq;
  for (char c : std::string("aZ-.~*1 \t>\x80")) append_residue(seq, c, "-.");
  EXPECT_EQ("aZ-.", seq);
  EXPECT_FALSE(append_residue(seq, '\0', "-."));
}

// The filter keeps what append_residue keeps, replaces what it is told to, and stops at a '*'.
TEST(ConverterFrame, ResidueFilterKeepsLettersAndExtrasUpToTheStop) {
  const std::string every_byte = [] {
    std::string text;
    for (int c = 0; c < 256; ++c) text += static_cast<char>(c);
    return text;
  }();
  std::string one_by_one;
  for (char c : every_byte) append_residue(one_by_one, c, "-.");
  std::string filtered = "x";
  EXPECT_EQ(every_byte.size(), ResidueFilter("-.").append(filtered, every_byte));
  EXPECT_EQ("x" + one_by_one, filtered);

  std::string seq;
  EXPECT_EQ(4u, ResidueFilter(".", "-~", '.').append(seq, "a-~ *b", '*'));
  EXPECT_EQ("a..", seq);
  EXPECT_EQ(3u, ResidueFilter(".", "-~", '.').append(seq, "A1c"));
  EXPECT_EQ("a..Ac", seq);
}

// Texts of every length and mix, read eight bytes at a time, give what the filter gives byte by
// byte; the filters are the three converters' own and one that replaces a letter.
TEST(ConverterFrame, ResidueFilterOfLongTextsMatchesByteByByte) {
  const char pieces[] = "ACDEFGHIKLMNPQRSTVWYacgtuxz@[`{-.~* \t\r\n>0\x80\xff";
  std::uint32_t state = 12345;
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  const struct {
    const char* extra;
    const char* replaced;
    char replacement;
  } filters[] = {{"-.", "", ' '}, {".", "-~", '.'}, {"", "", ' '}, {"-", "Aa.", '-'}};
  for (const auto& f : filters) {
    const ResidueFilter filter(f.extra, f.replaced, f.replacement);
    for (int round = 0; round < 300; ++round) {
      std::string text;
      const std::size_t length = next() % 70;
      for (std::size_t k = 0; k < length; ++k) {
        text += next() % 3 == 0 ? pieces[next() % (sizeof pieces - 1)] : pieces[next() % 20];
      }
      std::string expected = "x";
      for (char c : text) {
        if (c != '\0' && std::strchr(f.replaced, c) != nullptr) {
          expected += f.replacement;
        } else {
          append_residue(expected, c, f.extra);
        }
      }
      std::string seq = "x";
      filter.append(seq, text);
      EXPECT_EQ(expected, seq) << f.extra << " " << testing::PrintToString(text);
    }
  }
}

// The lines of a text in memory are the lines the stream reader gives for the same text:
// line ends of both kinds, empty lines, a last line without a line feed, zero bytes, a carriage
// return that ends no line, and lines longer than the reader's pieces.
TEST(ConverterFrame, TextLinesMatchTheStreamReader) {
  const std::string cases[] = {
      "",
      "\n",
      "a\nb\n",
      "a\r\nb\r\n\r\n",
      "last without a feed",
      "a\n\n\nb",
      std::string("zero\0byte\nx\0\n", 13),
      "cr\rinside\r",
      "\r",
      std::string(5000, 'x') + "\r\n" + std::string(300, 'y'),
  };
  for (const std::string& text : cases) {
    StringInput input(text);
    std::vector<std::string> from_stream;
    std::string line;
    while (read_whole_line(input.file(), line)) from_stream.push_back(line);
    std::vector<std::string> from_text;
    TextLines lines(text);
    std::string_view piece;
    while (lines.next(piece)) from_text.emplace_back(piece);
    EXPECT_EQ(from_stream, from_text) << testing::PrintToString(text);
  }
}

// A regular file is read from where its stream stands in one read; a stream of unknown size
// (here one over memory) grows its buffer until the end.
TEST(ConverterFrame, ReadWholeInputTakesTheRestOfAFileOrAStream) {
  std::string text;
  for (int i = 0; i < 30000; ++i) text += "line " + std::to_string(i) + "\n";
  TempStream file(text);
  ASSERT_EQ('l', std::fgetc(file.file()));
  EXPECT_EQ(text.substr(1), read_whole_input(file.file()).view());
  for (const std::string& whole : {std::string(), std::string("a"), text}) {
    StringInput stream(whole);
    EXPECT_EQ(whole, read_whole_input(stream.file()).view()) << whole.size();
  }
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
