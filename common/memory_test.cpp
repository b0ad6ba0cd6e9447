#include "common/memory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/captured_stream.h"

namespace zan {
namespace {

// Far more than any machine holds, yet below what malloc refuses outright as a size.
volatile std::size_t huge_size = std::size_t{1} << 62;

#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_ASAN() \
  GTEST_SKIP() << "the address sanitizer aborts on a failed allocation itself"
#else
#define SKIP_UNDER_ASAN() (void)0
#endif

TEST(Memory, BlocksCanBeUsedResizedAndReleased) {
  char* block = static_cast<char*>(alloc_or_die(4));
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(realloc_or_die(block, 100));
  EXPECT_STREQ("abc", block);
  block = static_cast<char*>(realloc_or_null(block, 2));
  EXPECT_EQ('a', block[0]);
  free_or_die(block);
  void* empty = alloc_or_null(0);
  EXPECT_NE(nullptr, empty);
  free_or_die(empty);
  const int present = 0;
  check_alloc(&present);
}

TEST(Memory, NullVariantsReportAndReturnNull) {
  SKIP_UNDER_ASAN();
  CapturedErrStream err;
  EXPECT_EQ(nullptr, alloc_or_null(huge_size));
  void* block = alloc_or_die(8);
  EXPECT_EQ(nullptr, realloc_or_null(block, huge_size));
  free_or_die(block);  // still owned by the caller after a failed resize
  const std::string text = std::strerror(ENOMEM);
  EXPECT_EQ("malloc error: " + text + "\nrealloc error: " + text + "\n", err.text());
}

TEST(MemoryDeathTest, ExhaustedHeapIsFatalWithStatusOne) {
  SKIP_UNDER_ASAN();
  EXPECT_EXIT(alloc_or_die(huge_size), testing::ExitedWithCode(1), "^malloc error: ");
  EXPECT_EXIT(realloc_or_die(alloc_or_die(8), huge_size), testing::ExitedWithCode(1),
              "^realloc error: ");
}

TEST(MemoryDeathTest, NullPointersAreFatalWithStatusOne) {
  EXPECT_EXIT(free_or_die(nullptr), testing::ExitedWithCode(1), "^Attempt to free NULL pointer: ");
  EXPECT_EXIT(check_alloc(nullptr), testing::ExitedWithCode(1), "^malloc/realloc error: ");
}

}  // namespace
}  // namespace zan
