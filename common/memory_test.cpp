#include "common/memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

namespace zan {
namespace {

void marker_handler() { throw std::bad_alloc(); }

TEST(TryAllocate, RunsTheAllocationAndPutsTheHandlerBack) {
  std::set_new_handler(marker_handler);
  std::vector<int> values;
  EXPECT_TRUE(try_allocate([&] { values.assign(10, 7); }));
  EXPECT_EQ(std::vector<int>(10, 7), values);
  // A size beyond what the container holds is refused before any memory is asked for.
  EXPECT_FALSE(try_allocate([&] { values.reserve(values.max_size() + 1); }));
  EXPECT_EQ(&marker_handler, std::get_new_handler());
  std::set_new_handler(nullptr);
}

TEST(TryAllocate, ExhaustedMemoryIsFalseNotTheHandler) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on a failed allocation itself";
#endif
  std::set_new_handler(marker_handler);
  std::vector<char> block;
  volatile std::size_t huge_size = std::size_t{1} << 62;
  EXPECT_FALSE(try_allocate([&] { block.resize(huge_size); }));
  EXPECT_EQ(&marker_handler, std::get_new_handler());
  std::set_new_handler(nullptr);
}

TEST(MemoryDeathTest, ExhaustedHeapIsFatalWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on a failed allocation itself";
#endif
  volatile std::size_t huge_size = std::size_t{1} << 62;
  EXPECT_NE(nullptr, alloc_or_die(0));
  EXPECT_EXIT(alloc_or_die(huge_size), testing::ExitedWithCode(1), "^malloc error: ");
}

}  // namespace
}  // namespace zan
