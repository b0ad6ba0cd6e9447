#include "converters/block_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_support.h"

namespace zan {
namespace {

std::vector<BlocEntry> records(std::initializer_list<const char*> seqs, const char* title_end = "") {
  std::vector<BlocEntry> list;
  int i = 0;
  for (const char* seq : seqs) {
    BlocEntry record;
    record.id = "s" + std::to_string(++i);
    record.title = "t" + std::to_string(i) + title_end;
    record.seq = seq;
    list.push_back(record);
  }
  return list;
}

std::string written(const std::vector<BlocEntry>& list, bool title_has_line_end = false) {
  CapturedStream out;
  write_block_file(out.file(), list, title_has_line_end);
  return out.text();
}

TEST(BlockWriter, ColumnsUpToTheLongestWithBlanksPastShorterSequences) {
  EXPECT_EQ(
      ">s1 t1\n>s2 t2\n>s3 t3\n"
      "* iteration 1\n"
      "MA \n"
      "K. \n"
      "-  \n"
      "*\n",
      written(records({"MK-", "A.", ""})));
  EXPECT_EQ(3, block_columns(records({"A", "MK-", ""})));
}

TEST(BlockWriter, ZeroBytesOfNamesAndTitlesAreLeftOut) {
  std::vector<BlocEntry> list = records({"A", "C"}, "\n");
  list[0].id = std::string("a\0b", 3);
  list[0].title = std::string("ti\0tle\n", 7);
  // Cut at the zero byte, the first title would lose its line end and take in the next header.
  EXPECT_EQ(">ab title\n>s2 t2\n* iteration 1\nAC\n*\n", written(list, true));
  list[0].title = std::string("ti\0tle", 6);
  EXPECT_EQ(">ab title\n>s2 t2\n\n* iteration 1\nAC\n*\n", written(list, false));
}

TEST(BlockWriter, TitleWithItsOwnLineEnd) {
  EXPECT_EQ(">s1 t1\n* iteration 1\nA\n*\n", written(records({"A"}, "\n"), true));
}

TEST(BlockWriter, NoRecordsGiveStartAndEndLinesOnly) {
  EXPECT_EQ("* iteration 1\n*\n", written({}));
  EXPECT_EQ(0, block_columns({}));
}

TEST(BlockWriter, BlankGapsChangesOnlyTheGivenCharacters) {
  std::vector<BlocEntry> list = records({"A.-~B", ".."});
  blank_gaps(list, ".-");
  EXPECT_EQ("A  ~B", list[0].seq);
  EXPECT_EQ("  ", list[1].seq);
}

}  // namespace
}  // namespace zan
