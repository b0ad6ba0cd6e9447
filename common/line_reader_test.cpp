#include "common/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/captured_stream.h"

namespace zan {
namespace {

std::vector<std::string> pieces_of(const std::string& text, int max_len) {
  StringInput input(text);
  std::vector<std::string> pieces;
  std::string line;
  while (read_line_piece(input.file(), line, max_len)) pieces.push_back(line);
  return pieces;
}

TEST(ReadLinePiece, LongLinesComeInPiecesOfMaxLenLessOne) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(Pieces({"ab\n", "c"}), pieces_of("ab\nc", 10));
  EXPECT_EQ(Pieces({"abcd", "ef\n", "\n"}), pieces_of("abcdef\n\n", 5));
  EXPECT_EQ(Pieces({"abcd", "\n"}), pieces_of("abcd\n", 5));
  EXPECT_EQ(Pieces({"a\r\n"}), pieces_of("a\r\n", 5));
  EXPECT_EQ(Pieces({"a", "b"}), pieces_of("ab", 0));
  EXPECT_EQ(Pieces(), pieces_of("", 5));
}

TEST(ReadWholeLine, DropsTheLineEndAndACarriageReturnBeforeIt) {
  StringInput input(std::string(1000, 'x') + "\r\n\nlast\r");
  std::string line;
  ASSERT_TRUE(read_whole_line(input.file(), line));
  EXPECT_EQ(std::string(1000, 'x'), line);
  ASSERT_TRUE(read_whole_line(input.file(), line));
  EXPECT_EQ("", line);
  ASSERT_TRUE(read_whole_line(input.file(), line));
  EXPECT_EQ("last\r", line);
  EXPECT_FALSE(read_whole_line(input.file(), line));
}

}  // namespace
}  // namespace zan
