#include "common/rows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "common/test_support.h"

namespace zan {
namespace {

TEST(AllocRows, ZeroedArrayAddressedRowThenColumn) {
  ByteRows planes;
  ASSERT_TRUE(alloc_rows(planes, 3, 4));
  EXPECT_EQ(3, planes.rows);
  EXPECT_EQ(4, planes.columns);
  EXPECT_EQ(std::vector<std::uint8_t>(12, 0), planes.bytes);
  planes[2][1] = 9;
  EXPECT_EQ(9, planes.bytes[2 * 4 + 1]);
  // A start value replaces everything the array held before.
  ASSERT_TRUE(alloc_rows(planes, 2, 3, 5));
  EXPECT_EQ(std::vector<std::uint8_t>(6, 5), planes.bytes);
}

TEST(AllocRows, ImpossibleSizesReportAndLeaveTheArrayEmpty) {
  const struct {
    int rows;
    int row_size;
  } cases[] = {{-1, 4},
               {4, -1}
#if !defined(__SANITIZE_ADDRESS__)
               ,
               {2147483647, 2147483647}
#endif
  };
  for (const auto& c : cases) {
    CapturedErrStream err;
    ByteRows planes;
    EXPECT_FALSE(alloc_rows(planes, c.rows, c.row_size)) << c.rows << "x" << c.row_size;
    EXPECT_TRUE(planes.empty());
    EXPECT_EQ(0, err.text().rfind("malloc error: ", 0)) << err.text();
  }
}

TEST(FillRows, FillsTheCornerAndNeverLeavesTheArray) {
  ByteRows planes;
  ASSERT_TRUE(alloc_rows(planes, 2, 3));
  fill_rows(planes, 1, 2, 7);
  EXPECT_EQ(std::vector<std::uint8_t>({7, 7, 0, 0, 0, 0}), planes.bytes);
  fill_rows(planes, 10, 10, 1);
  EXPECT_EQ(std::vector<std::uint8_t>(6, 1), planes.bytes);
}

}  // namespace
}  // namespace zan
